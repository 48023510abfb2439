// OpenAL Soft lists HRTF tables from a local folder, the current one unless it is told another,
// whenever the player's configuration turns HRTF on. The game runs inside the game folder, so a
// table planted there must never be read; a folder the player names is still searched.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "platform/audio/AudioDevice.h"
#include "tests/sound/AudioProcess.h"
#include "tests/sound/SoundFixtures.h"

namespace {

std::string MakeFolder(const std::string& name) {
    std::string pattern = "/tmp/tilegame-" + name + "-XXXXXX";
    EXPECT_NE(mkdtemp(pattern.data()), nullptr);
    return pattern;
}

// Opens the device inside `game`, with ALSOFT_LOCAL_PATH as given (none when empty), and gives
// back OpenAL Soft's own log of it, which names each table it lists.
std::string OpenInFolder(const std::string& game, const std::optional<std::string>& localPath) {
    std::string log = TestFilePath("hrtf-search.log");
    std::remove(log.c_str());
    RunWithWaveWriter(
        TestFilePath("hrtf-search.wav"),
        [&] {
            ASSERT_EQ(chdir(game.c_str()), 0);
            if (localPath)
                setenv("ALSOFT_LOCAL_PATH", localPath->c_str(), 1);
            else
                unsetenv("ALSOFT_LOCAL_PATH");
            setenv("ALSOFT_LOGLEVEL", "3", 1);
            setenv("ALSOFT_LOGFILE", log.c_str(), 1);
            EXPECT_TRUE(AudioDevice::Create());
            // The child ends without flushing OpenAL Soft's log.
            std::fflush(nullptr);
        },
        "hrtf = true\n");
    std::ifstream in(log);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(HrtfSearch, TablesInTheGameFolderAreNotReadWhereThePlayersFolderIs) {
    std::string game = MakeFolder("hrtf-game");
    std::string own = MakeFolder("hrtf-own");
    std::ofstream(game + "/planted.mhr") << "MinPHR02";
    std::ofstream(own + "/mine.mhr") << "MinPHR02";
    struct Case {
        const char* what;
        std::optional<std::string> localPath;
        bool ownListed;
    };
    for (const Case& c :
         {Case{"no local folder set", std::nullopt, false},
          Case{"an empty one", std::string(), false},
          Case{"a relative one", std::string("."), false}, Case{"the player's own", own, true}}) {
        SCOPED_TRACE(c.what);
        std::string log = OpenInFolder(game, c.localPath);
        // The system's tables are listed as ever: the log shows the search.
        EXPECT_NE(log.find("entry \""), std::string::npos) << log;
        EXPECT_EQ(log.find("planted"), std::string::npos) << log;
        EXPECT_EQ(log.find("mine.mhr") != std::string::npos, c.ownListed) << log;
    }
    std::filesystem::remove_all(game);
    std::filesystem::remove_all(own);
}

}  // namespace
