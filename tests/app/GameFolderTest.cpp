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

TEST(GameFolder, AFileNamedSystemIsNoGameFolder) {
    TempGameFolder folder;
    folder.WriteFile("SYSTEM", "not a folder");
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    EXPECT_EXIT(std::exit(RunProgram("-w", nullptr, &CreateRecordingSystem) & 0xFF),
                ::testing::ExitedWithCode(255), "holds no game data \\(no SYSTEM folder\\)");
}

TEST(GameFolder, AnySpellingOfSystemIsAGameFolder) {
    TempGameFolder folder;
    folder.WriteFile("system/README", "");
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // Past the check: the missing cursor is what fails now.
    EXPECT_EXIT(std::exit(RunProgram("-w", nullptr, &CreateRecordingSystem) & 0xFF),
                ::testing::ExitedWithCode(255), "mouse pointer could not be loaded|ロードエラー");
}

}  // namespace
