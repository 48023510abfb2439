#include "tools/mkdata/DataSet.h"

#include <cstdio>

#include "tools/mkdata/Animations.h"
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
    Backdrops backdrops;
    backdrops.table = MakeTable(out);
    backdrops.title = MakeTitleBack(out);
    MakeSceneBacks(out, backdrops);
    MakeDebugFont(out);
    MakeMusic(out);
    MakeEffects(out);
    MakeCueSounds(out);
    MakeSceneAnimations(out, backdrops);
    MakeCutIns(out, backdrops);
    MakeTableAnimations(out, backdrops);
    MakeStandPictures(out, backdrops);
    for (const std::string& failed : out.failures)
        std::fprintf(stderr, "mkdata: could not write %s\n", failed.c_str());
    return out.ok;
}
