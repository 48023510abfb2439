#include "tools/mkdata/DataSet.h"

#include <cstdio>

#include "tools/mkdata/Output.h"
#include "tools/mkdata/Pictures.h"
#include "tools/mkdata/Roles.h"
#include "tools/mkdata/Sounds.h"
#include "tools/mkdata/Tiles.h"

bool MakeDataSet(const std::string& gameDir, const std::string& sheetDir) {
    Output out(gameDir, sheetDir);
    MakeRoleTable(out);
    MakeCursor(out);
    MakeTiles(out);
    MakeButtons(out);
    MakeScorePanel(out);
    MakeTable(out);
    MakeTitleBack(out);
    MakeSceneBacks(out);
    MakeDebugFont(out);
    MakeMusic(out);
    MakeEffects(out);
    MakeCueSounds(out);
    for (const std::string& failed : out.failures)
        std::fprintf(stderr, "mkdata: could not write %s\n", failed.c_str());
    return out.ok;
}
