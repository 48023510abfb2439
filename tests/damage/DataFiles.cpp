/*
 * Builds one table of data files and turns a row of it into what a run should show when that file
 * can't be read. Each row pairs a path with a refusal kind, and that kind alone picks the message,
 * the English line and the exit status. The name in the row only fills in the two load messages.
 * The table is built on the first request and shared from then on, while the three expectation
 * functions keep no state and can be called in any order.
 */
#include "tests/damage/DataFiles.h"

#include "app/Messages.h"

namespace {

std::vector<DataFile> MakeDataFiles() {
    // The path says which file to damage, while the shown name is the exact text expected in the
    // message, so its backslashes and missing folders must stay as they are. A picture's row
    // carries its animation's name: losing AMK/T_HOW1.mst is expected to be reported as T_PRO.amk.
    std::vector<DataFile> files = {
        {"SYSTEM/CURSOR.mst", Refusal::Cursor, nullptr, "start"},
        {"AMK/LOGO.amk", Refusal::FirstLoad, "AMK\\LOGO.amk", "logo"},
        {"AMK/LOGO.mst", Refusal::FirstLoad, "AMK\\LOGO.amk", "logo"},
        {"MST/T_BACK.mst", Refusal::LaterLoad, "MST\\T_BACK.mst", "title"},
        {"AMK/T_INTRO.amk", Refusal::LaterLoad, "AMK\\T_INTRO.amk", "title"},
        {"AMK/T_INTRO.png", Refusal::LaterLoad, "AMK\\T_INTRO.amk", "title"},
        {"MST/C_BACK.mst", Refusal::LaterLoad, "MST\\C_BACK.mst", "story"},
        {"AMK/T_PRO.amk", Refusal::LaterLoad, "T_PRO.amk", "story"},
        {"AMK/T_PRO.mst", Refusal::LaterLoad, "T_PRO.amk", "story"},
        {"AMK/T_HOW1.mst", Refusal::LaterLoad, "T_PRO.amk", "story"},
        {"AMK/T_HOW2.mst", Refusal::LaterLoad, "T_PRO.amk", "story"},
        {"AMK/T_HOW3.mst", Refusal::LaterLoad, "T_PRO.amk", "story"},
        {"AMK/T_HOW4.mst", Refusal::LaterLoad, "T_PRO.amk", "story"},
        {"SYSTEM/RULE.DAT", Refusal::LaterLoad, "SYSTEM\\RULE.DAT", "game"},
        {"MST/G_BACK.mst", Refusal::LaterLoad, "MST\\G_BACK.mst", "game"},
        {"MST/G_OBJ.mst", Refusal::LaterLoad, "MST\\G_OBJ.mst", "game"},
        {"MST/G_TILE.mst", Refusal::LaterLoad, "MST\\G_TILE.mst", "game"},
        {"MST/G_OBJ2.mst", Refusal::LaterLoad, "MST\\G_OBJ2.mst", "game"},
        {"MST/C_02.mst", Refusal::LaterLoad, "MST\\C_02.mst", "ending"},
        {"MST/C_M02.mst", Refusal::LaterLoad, "MST\\C_M02.mst", "ending"},
        {"AMK/T_EPI.amk", Refusal::LaterLoad, "T_EPI.amk", "ending"},
        {"AMK/T_EPI.mst", Refusal::LaterLoad, "T_EPI.amk", "ending"},
        {"MST/N_SCREEN.mst", Refusal::LaterLoad, "MST\\N_SCREEN.mst", "notice"},
    };
    // The match's animations, each with its one picture; the stage's name plate and stage
    // message are named bare, the others with their folder.
    static const char* const matchAnims[][2] = {
        {"G_START", "AMK\\G_START.amk"},     {"G_DIE", "AMK\\G_DIE.amk"},
        {"G_PARENT", "AMK\\G_PARENT.amk"},   {"G_NMFRM-", "AMK\\G_NMFRM-.amk"},
        {"G_NMFRM1", "G_NMFRM1.amk"},        {"G_CMDFRM", "AMK\\G_CMDFRM.amk"},
        {"G_TILEMSG", "AMK\\G_TILEMSG.amk"}, {"G_MSG11", "G_MSG11.amk"},
        {"G_REACH", "AMK\\G_REACH.amk"},     {"G_PON", "AMK\\G_PON.amk"},
        {"G_AGARI", "AMK\\G_AGARI.amk"},     {"G_AGARI2", "AMK\\G_AGARI2.amk"},
        {"G_ITEM", "AMK\\G_ITEM.amk"},       {"G_ITEMEF", "AMK\\G_ITEMEF.amk"},
        {"G_END", "AMK\\G_END.amk"},
    };
    for (const auto& anim : matchAnims) {
        // Both extensions get the same shown name, so the 15 animations add 30 rows. G_NMFRM1 with
        // .mst gives the path AMK/G_NMFRM1.mst and the name G_NMFRM1.amk.
        for (const char* extension : {".amk", ".mst"}) {
            // The row owns its path but only points at the name, which stays valid because it is a
            // string literal.
            files.push_back(
                {std::string("AMK/") + anim[0] + extension, Refusal::LaterLoad, anim[1], "game"});
        }
    }
    // Sounds, and the standing pictures with their picture and cues: their loss costs only
    // themselves.
    for (const char* path :
         {"SYSTEM/BGM_TITLE.WAV", "SYSTEM/BGM_GAME.WAV", "SYSTEM/G_TILE.WAV",
          "SYSTEM/G_SORT.WAV",    "SYSTEM/G_REACH.WAV",  "SYSTEM/G_ACTION.WAV",
          "SYSTEM/BGM_CLEAR.WAV", "SYSTEM/N_NOTICE.WAV", "AMK/SE_CUTIN.WAV",
          "AMK/SE_END.WAV",       "AMK/SE_GUARD.WAV",    "AMK/SE_ITEM.WAV",
          "AMK/SE_POP.WAV",       "AMK/SE_START.WAV",    "AMK/SE_TITLE.WAV",
          "AMK/SE_WIN.WAV",       "AMK/鈴.wav",          "AMK/STAND/10.amk",
          "AMK/STAND/11.amk",     "AMK/STAND/ミケ.png",  "AMK/STAND/ソワソワ.wav",
          "AMK/STAND/ニャッ.wav"})
        files.push_back({path, Refusal::PlaysOn, nullptr, "game"});
    // The English set's language mark (the Japanese set has none): missing or damaged, the
    // messages are only in Japanese.
    files.push_back({LanguageMark, Refusal::PlaysOn, nullptr, "start"});
    return files;
}

}  // namespace

const std::vector<DataFile>& DataFiles() {
    // A local static is filled once, on the first call, so references handed out earlier stay
    // valid until the program ends.
    static const std::vector<DataFile> files = MakeDataFiles();
    return files;
}

std::string ExpectedMessage(const DataFile& file) {
    switch (file.refusal) {
        // The shown name is null in this row, so the text must be built without it.
        case Refusal::Cursor:
            return std::string(CursorCaption) + ": " + CursorText;
        case Refusal::FirstLoad:
            return std::string(LoadCaption) + ": " +
                   FormatLoadFailure(FirstLoadFormat, file.shownName);
        case Refusal::LaterLoad:
            return std::string(LoadCaption) + ": " +
                   FormatLoadFailure(LaterLoadFormat, file.shownName);
        // No error is expected here, so this falls out to the empty string.
        case Refusal::PlaysOn:
            break;
    }
    return "";
}

// Unlike the main message, this line carries no caption in front.
std::string ExpectedEnglish(const DataFile& file) {
    switch (file.refusal) {
        case Refusal::Cursor:
            return CursorEnglish;
        case Refusal::FirstLoad:
            return FormatLoadFailure(FirstLoadEnglish, file.shownName);
        case Refusal::LaterLoad:
            return FormatLoadFailure(LaterLoadEnglish, file.shownName);
        case Refusal::PlaysOn:
            break;
    }
    return "";
}

int ExpectedStatus(const DataFile& file) {
    // A failure while starting gives 255, so AMK/LOGO.amk yields 255 and SYSTEM/RULE.DAT yields 0.
    // LaterLoad and PlaysOn share 0, so only the message tells them apart.
    return file.refusal == Refusal::Cursor || file.refusal == Refusal::FirstLoad ? 255 : 0;
}
