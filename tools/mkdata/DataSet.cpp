#include "tools/mkdata/DataSet.h"

#include <cstdio>

#include "tools/mkdata/Output.h"
#include "tools/mkdata/Tiles.h"

bool MakeDataSet(const std::string& gameDir, const std::string& sheetDir) {
    Output out(gameDir, sheetDir);
    MakeTiles(out);
    for (const std::string& failed : out.failures)
        std::fprintf(stderr, "mkdata: could not write %s\n", failed.c_str());
    return out.ok;
}
