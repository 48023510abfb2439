// What a stranger's game folder can make the scenes do: a picture named through a link that
// leads out of the folder loads as a missing file, a data file of gigabytes is refused before it
// is read, and thousands of missing names in a folder of thousands list that folder once.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/Files.h"
#include "scenes/LogoScene.h"
#include "scenes/TitleScene.h"
#include "tests/independent/PeakResident.h"
#include "tests/scenes/SceneFixture.h"

namespace {

// The title's animation with one picture of the given name, and these sounds.
void WriteIntro(const TempGameFolder& folder, const std::string& name, const std::string& picture,
                std::vector<std::string> sounds = {}) {
    AmkFile file;
    file.frameCount = 5;
    file.textures = {picture};
    file.parts = {{0, 0, 0, 8, 8, 0, 0}};
    file.sounds = std::move(sounds);
    folder.WriteFile("AMK/" + name, AmkBytes(file));
}

std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class HostileFolder : public SceneTest {
  protected:
    // Starts the App on the title; its load's result, with the file it names when it fails.
    int StartTitle(std::string& failed) {
        driver.reset();
        Begin(&MakeScene<TitleScene>);
        testing::internal::CaptureStderr();
        int started = driver->Start();
        testing::internal::GetCapturedStderr();
        failed = started || !app().scene ? "" : app().scene->FailedFile();
        return started;
    }
};

TEST_F(HostileFolder, PicturesThroughLinksThatLeaveTheFolderLoadAsMissing) {
    std::string outside = folder->path() + "-outside";
    ASSERT_EQ(mkdir(outside.c_str(), 0755), 0);
    folder->WritePicture("MST/OUT.mst", 8, 8, 0xFF00FF00);
    std::filesystem::rename(folder->path() + "/MST/OUT.mst", outside + "/OUT.mst");
    ASSERT_EQ(symlink("/", (folder->path() + "/AMK/link").c_str()), 0);
    ASSERT_EQ(symlink("../..", (folder->path() + "/AMK/up").c_str()), 0);
    ASSERT_EQ(symlink("../MST", (folder->path() + "/AMK/inner").c_str()), 0);
    struct Case {
        std::string picture;
        int loads;
    } cases[] = {
        {"link" + outside + "/OUT.mst", 0},             // AMK/link -> /
        {"up\\" + outside.substr(5) + "\\OUT.mst", 0},  // AMK/up -> ../..
        {"inner\\T_BACK.mst", 1},                       // a link that stays inside
    };
    for (const Case& c : cases) {
        WriteIntro(*folder, "T_INTRO.amk", c.picture);
        std::string failed;
        EXPECT_EQ(StartTitle(failed), c.loads) << c.picture;
        EXPECT_EQ(failed, c.loads ? "" : "AMK\\T_INTRO.amk") << c.picture;
    }
    std::filesystem::remove_all(outside);
}

// A sparse file far above any of the game's where a picture or an animation belongs: the scene
// fails as for a damaged file, and memory stays where it was rather than taking the file's size.
TEST_F(HostileFolder, DataFilesAboveTheBoundAreRefusedUnread) {
    const std::uint64_t size = 2 * MaxDataFileBytes;
    struct Case {
        const char* file;
        const char* failed;
    } cases[] = {
        {"MST/T_BACK.mst", "MST\\T_BACK.mst"},
        {"AMK/T_INTRO.amk", "AMK\\T_INTRO.amk"},
    };
    for (const Case& c : cases) {
        std::string path = folder->path() + "/" + c.file;
        std::string original = Bytes(path);
        ASSERT_EQ(truncate(path.c_str(), static_cast<off_t>(size)), 0);
        std::int64_t growth = PeakResidentGrowth(
            [&] {
                std::string failed;
                EXPECT_EQ(StartTitle(failed), 0);
                EXPECT_EQ(failed, c.failed);
            },
            std::uint64_t{3} << 30);
        // Starting the App costs some 70 MB; reading the file would cost at least its size.
        EXPECT_GE(growth, 0) << c.file;
        EXPECT_LT(growth, static_cast<std::int64_t>(size / 4)) << c.file;
        folder->WriteFile(c.file, original);
    }
}

// Each missing sound of an animation is looked up by name: in a folder of thousands, one
// listing serves the whole load, at start-up (the logo) and at a scene switch (the title).
TEST_F(HostileFolder, ThousandsOfMissingNamesListTheirFolderOncePerLoad) {
    for (int i = 0; i < 2000; ++i)
        folder->WriteFile("AMK/PAD" + std::to_string(i) + ".WAV", "");
    std::vector<std::string> missing;
    for (int i = 0; i < 3000; ++i)
        missing.push_back("miss" + std::to_string(i) + ".wav");
    WriteIntro(*folder, "LOGO.amk", "PROBE.mst", missing);
    WriteIntro(*folder, "T_INTRO.amk", "PROBE.mst", missing);

    Begin(&MakeScene<LogoScene>);
    std::uint64_t before = FolderListingsMade();
    ASSERT_EQ(driver->Start(), 1);
    EXPECT_LE(FolderListingsMade() - before, 3u) << "the logo's load";
    before = FolderListingsMade();
    ASSERT_TRUE(driver->RunUntil([&] { return dynamic_cast<TitleScene*>(app().scene); }, 2000));
    EXPECT_LE(FolderListingsMade() - before, 3u) << "the title's load and the frames before";
}

}  // namespace
