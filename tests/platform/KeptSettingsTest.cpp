/*
 * Checks the kept-settings functions against a real file in a temporary folder, and two functions
 * that turn strings into a settings path and a volume request. The file tests share a fixture that
 * gives each of them an empty folder, so none depends on what another wrote. Text reaches the file
 * either through WriteKeptSettings or raw through the fixture, which lets a test plant contents
 * the writer would not produce.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/KeptSettings.h"
#include "platform/VolumeSettings.h"

namespace {

class KeptSettingsFile : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/tilegame-kept-XXXXXX";
        // mkdtemp fills in the X's in place, so the pattern has to be a writable array and not a
        // string literal.
        folder = mkdtemp(pattern);
        // Only a name so far: neither folder above the file exists until a test writes.
        path = folder + "/config/tilegame/settings";
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    void Write(const std::string& text) const {
        std::filesystem::create_directories(folder + "/config/tilegame");
        // Replaces the whole file. The temporary stream closes at the end of the statement, so the
        // text is there for the read that follows.
        std::ofstream(path) << text;
    }
    std::string folder, path;
};

TEST_F(KeptSettingsFile, WrittenSettingsReadBackAndMissingOnesStayUnset) {
    KeptSettings settings;
    settings.windowWidth = 1024;
    settings.windowHeight = 700;
    settings.scale = 2;
    settings.sharp = true;
    settings.fullScreen = false;
    settings.volume = 40;
    settings.muted = true;
    // The folders are made, readable by the player alone.
    ASSERT_TRUE(WriteKeptSettings(path, settings));
    struct stat info;
    ASSERT_EQ(stat((folder + "/config/tilegame").c_str(), &info), 0);
    // The mask drops the file type bits that st_mode also carries.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    KeptSettings read;
    ASSERT_EQ(ReadKeptSettings(path, read), KeptRead::Read);
    EXPECT_EQ(FormatKeptSettings(read), FormatKeptSettings(settings));
    EXPECT_EQ(read.windowWidth, 1024);
    EXPECT_EQ(read.muted, true);

    // `read` still holds the first file's values, so the checks below also show that a read clears
    // what the new text leaves out.
    Write("volume=0\nfuture=anything\n\n# a comment\n");
    ASSERT_EQ(ReadKeptSettings(path, read), KeptRead::Read);
    EXPECT_EQ(read.volume, 0);
    EXPECT_FALSE(read.scale || read.windowWidth || read.fullScreen || read.muted);
}

TEST_F(KeptSettingsFile, ADamagedFileCountsAsNone) {
    for (const std::string& text : std::vector<std::string>{
             "volume=101\n", "volume=-1\n", "scale=0\n", "scale=9\n", "sharp=yes\n", "window=800\n",
             "window=0x600\n", "window=800x\n", "mute\n", "volume=5x\n", std::string(5000, '#')}) {
        // The valid line comes first: a reader that stored values as it went would leave scale at
        // 2 when the later line fails.
        Write("scale=2\n" + text);
        KeptSettings read;
        read.volume = 7;
        EXPECT_EQ(ReadKeptSettings(path, read), KeptRead::Damaged) << text;
        EXPECT_FALSE(read.scale || read.volume) << text;  // nothing of it is used
    }
    // Not a file at all.
    std::filesystem::remove(path);
    // The loop left a regular file under this name, and create_directory would fail on it if it
    // were not removed first.
    std::filesystem::create_directory(path);
    KeptSettings read;
    EXPECT_EQ(ReadKeptSettings(path, read), KeptRead::Damaged);
}

TEST_F(KeptSettingsFile, ForgottenSettingsAreMissing) {
    Write("volume=10\n");
    EXPECT_TRUE(ForgetKeptSettings(path));
    KeptSettings read;
    EXPECT_EQ(ReadKeptSettings(path, read), KeptRead::Missing);
    EXPECT_TRUE(ForgetKeptSettings(path));  // nothing to forget is no failure
}

TEST(KeptSettingsPath, FromTheConfigFolderElseHome) {
    EXPECT_EQ(KeptSettingsPath("/c", "/h"), "/c/tilegame/settings");
    EXPECT_EQ(KeptSettingsPath(nullptr, "/h"), "/h/.config/tilegame/settings");
    // A relative folder would land in the game folder the game runs in: not used.
    EXPECT_EQ(KeptSettingsPath("config", "/h"), "/h/.config/tilegame/settings");
    // An empty config folder counts as unset, and a relative home is refused too, which leaves no
    // path.
    EXPECT_EQ(KeptSettingsPath("", "relative"), "");
}

// The launcher's --volume and --mute as the program reads them.
TEST(VolumeRequest, ReadsWholeLevelsFrom0To100AndAnyMuteButZero) {
    struct Case {
        const char* volume;
        const char* mute;
        std::optional<int> level;
        std::optional<bool> muted;
    };
    // The two strings are judged apart: "101" gives no level, yet the empty mute beside it still
    // reads as false, while a null one stays unset.
    for (const Case& c : std::vector<Case>{{"0", nullptr, 0, {}},
                                           {"100", "1", 100, true},
                                           {"42", "0", 42, false},
                                           {"101", "", {}, false},
                                           {"-1", nullptr, {}, {}},
                                           {"+5", nullptr, {}, {}},
                                           {"5%", nullptr, {}, {}},
                                           {"", "yes", {}, true},
                                           {nullptr, nullptr, {}, {}}}) {
        VolumeRequest request = ParseVolumeRequest(c.volume, c.mute);
        EXPECT_EQ(request.level, c.level) << (c.volume ? c.volume : "unset");
        EXPECT_EQ(request.muted, c.muted) << (c.mute ? c.mute : "unset");
    }
}

}  // namespace
