#include "tools/mkdata/DataSet.h"

#include <cstdio>
#include <thread>

#include "tools/mkdata/Animations.h"
#include "tools/mkdata/Canvas.h"
#include "tools/mkdata/Layout.h"
#include "tools/mkdata/Output.h"
#include "tools/mkdata/Pictures.h"
#include "tools/mkdata/Roles.h"
#include "tools/mkdata/Sounds.h"
#include "tools/mkdata/Texts.h"
#include "tools/mkdata/Tiles.h"

bool MakeDataSet(const std::string& gameDir, const std::string& sheetDir, const Texts& texts) {
    SetTextFace(texts.face);
    // The sounds are synthesised on a thread of their own while the pictures are drawn: they
    // share nothing but the folders (pango and cairo stay on this thread).
    Output sounds(gameDir, sheetDir, texts);
    std::thread synthesis([&sounds] {
        MakeMusic(sounds);
        MakeEffects(sounds);
        MakeCueSounds(sounds);
    });
    Output out(gameDir, sheetDir, texts);
    MakeRoleTable(out);
    // A data set in another language than the game's own says which, for the program's
    // messages on standard error.
    if (texts.code != "ja") {
        std::string marker = texts.code + "\n";
        out.Bytes("SYSTEM/LANGUAGE.TXT",
                  {reinterpret_cast<const std::uint8_t*>(marker.data()), marker.size()});
    }
    MakeCursor(out);
    MakeTiles(out);
    MakeButtons(out);
    MakeScorePanel(out);
    MakeTable(out);
    MakeTitleBack(out);
    MakeSceneBacks(out);
    MakeDebugFont(out);
    MakeSceneAnimations(out);
    MakeCutIns(out);
    MakeTableAnimations(out);
    MakeStandPictures(out);
    const std::string& boxes = out.TextBoxes();
    out.SheetBytes("text-boxes.tsv",
                   {reinterpret_cast<const std::uint8_t*>(boxes.data()), boxes.size()});
    NoteLayouts(out);
    const std::string& layouts = out.Layouts();
    out.SheetBytes("layout.tsv",
                   {reinterpret_cast<const std::uint8_t*>(layouts.data()), layouts.size()});
    synthesis.join();
    for (const Output* part : {&out, &sounds})
        for (const std::string& failed : part->failures)
            std::fprintf(stderr, "mkdata: could not write %s\n", failed.c_str());
    return out.ok && sounds.ok;
}
