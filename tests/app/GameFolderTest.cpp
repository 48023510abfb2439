#include <gtest/gtest.h>

#include <cstdlib>

#include "app/Program.h"
#include "tests/driver/TestDriver.h"

namespace {

// Started from a folder without game data (the source folder, a build folder), the program
// names the folder and how the game is started, before any of its files is missed.
TEST(GameFolder, AFolderWithoutSystemIsNamedFirst) {
    TempGameFolder folder;
    folder.WriteFile("MST/LOGO.mst", "not a game folder");
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::string expected = "holds no game data \\(no SYSTEM folder\\): \\[" + folder.path() +
                           "\\]\\. Start the game from its game folder, or name the folder: "
                           "tilegame FOLDER";
    EXPECT_EXIT(std::exit(RunProgram("-w", nullptr, &CreateRecordingSystem) & 0xFF),
                ::testing::ExitedWithCode(255), expected);
}

// What the folder holds decides whether it counts as a game folder: any spelling of a SYSTEM
// folder does (the missing cursor is then what fails), a file of that name does not.
TEST(GameFolder, OnlyASystemFolderInAnySpellingMakesAGameFolder) {
    struct Case {
        const char* file;
        const char* message;
    } cases[] = {
        {"SYSTEM", "holds no game data \\(no SYSTEM folder\\)"},
        {"system/README", "mouse pointer could not be loaded|ロードエラー"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        TempGameFolder folder;
        folder.WriteFile(c.file, "");
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        EXPECT_EXIT(std::exit(RunProgram("-w", nullptr, &CreateRecordingSystem) & 0xFF),
                    ::testing::ExitedWithCode(255), c.message);
    }
}

}  // namespace
