// The host side of the image plug-ins: the real imgplugin and the tests' own plug-ins, loaded
// through the platform's dynamic loader from a plug-in folder, and which of them may load.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

#include "graphics/PictureLoader.h"
#include "platform/pluginhost/DynamicLibrary.h"
#include "platform/pluginhost/PluginTrust.h"
#include "tests/plugin/TestFiles.h"
#include "tools/datakit/BmpWriter.h"
#include "tools/datakit/MstWriter.h"

namespace {

class PictureLoaderTest : public testing::Test {
  protected:
    // The built plug-ins are trusted as the program trusts the one it ships; none is the
    // fallback, so a folder without a plug-in that takes a file reads nothing.
    void SetUp() override {
        std::filesystem::create_directory(Plugins());
        trust->SetShipped({});
        trust->SetTrustFolderPlugins(false);
        for (const char* built : {ImgPluginPath(), TestPicturePluginPath(), TestOtherPluginPath()})
            trust->AddTrusted(built);
    }

    std::string Plugins() const { return data / "SYSTEM"; }
    void AddPlugin(const char* from, const std::string& name) {
        CopyFileTo(from, Plugins() + "/" + name);
    }
    // Reads `file` (a name in the data folder) with the plug-in folder and extension "DLL".
    int Read(PictureLoader& loader, const std::string& file) {
        loader.SetFolder((Plugins() + "\\").c_str());
        loader.SetExtension("DLL");
        return loader.Read((data / file).c_str());
    }

    TempFolder data;
    ScopedPluginTrust trust;
};

TEST_F(PictureLoaderTest, ReadsMstPicturesThroughImgplugin) {
    AddPlugin(ImgPluginPath(), "imgplugin.dll");
    const int sizes[][2] = {{1, 1}, {3, 2}, {100, 60}, {257, 13}, {320, 240}};
    for (const auto& size : sizes) {
        int w = size[0], h = size[1];
        std::vector<std::uint8_t> picture = MakeTestPicture(w, h);
        WriteBytes(data / "PIC.mst", EncodeMst(w, h, picture));
        PictureLoader loader;
        ASSERT_EQ(Read(loader, "pic.MST"), 1) << w << "x" << h;  // the resolver ignores case
        EXPECT_EQ(loader.width, w);
        EXPECT_EQ(loader.height, h);
        EXPECT_EQ(loader.bitCount, 32);
        EXPECT_EQ(loader.stride, w * 4);
        EXPECT_EQ(loader.pixelBytes, w * h * 4);
        EXPECT_EQ(loader.header.bitCount, 32);
        EXPECT_EQ(loader.pixels, ToBgraBottomUp(picture, w, h)) << w << "x" << h;
        EXPECT_EQ(loader.getPicture, nullptr) << "the plug-in is unloaded after the read";
    }
}

TEST_F(PictureLoaderTest, ReadsABitmapNamedMstWithoutAnyPlugin) {
    std::vector<std::uint8_t> picture = MakeTestPicture(7, 4);
    std::vector<std::uint8_t> file = EncodeBmp(7, 4, 24, picture);
    WriteBytes(data / "pic.mst", file);
    PictureLoader loader;
    ASSERT_EQ(Read(loader, "pic.mst"), 1);
    EXPECT_EQ(loader.bitCount, 24);
    EXPECT_EQ(loader.width, 7);
    EXPECT_EQ(loader.stride, 24);
    EXPECT_EQ(loader.pixels, std::vector<std::uint8_t>(file.begin() + 54, file.end()));

    file.pop_back();  // too short for its rows
    WriteBytes(data / "short.mst", file);
    AddPlugin(ImgPluginPath(), "imgplugin.dll");
    PictureLoader refused;
    EXPECT_EQ(Read(refused, "short.mst"), 0);
}

TEST_F(PictureLoaderTest, FailsWithoutAUsablePlugin) {
    WriteBytes(data / "pic.mst", EncodeMst(2, 2, MakeTestPicture(2, 2)));
    PictureLoader loader;
    EXPECT_EQ(Read(loader, "pic.mst"), 0) << "empty plug-in folder";
    EXPECT_EQ(Read(loader, "missing.mst"), 0);

    // Not a library of this platform, a folder with the extension, some other kind of
    // plug-in (which would answer if it were asked), and a plug-in under another extension.
    WriteBytes(Plugins() + "/A.DLL", {'M', 'Z', 0x90, 0, 3, 0, 0, 0});
    std::filesystem::create_directory(Plugins() + "/B.DLL");
    AddPlugin(TestOtherPluginPath(), "C.dll");
    AddPlugin(ImgPluginPath(), "imgplugin.so");
    EXPECT_EQ(Read(loader, "pic.mst"), 0);

    PictureLoader nowhere;
    nowhere.SetFolder((data / "nothing").c_str());
    EXPECT_EQ(nowhere.Read((data / "pic.mst").c_str()), 0);
}

TEST_F(PictureLoaderTest, SkipsWhatItCannotUseAndTakesTheNextPlugin) {
    std::vector<std::uint8_t> picture = MakeTestPicture(9, 5);
    WriteBytes(data / "pic.mst", EncodeMst(9, 5, picture));
    WriteBytes(Plugins() + "/A.DLL", {'M', 'Z', 0x90, 0, 3, 0, 0, 0});
    std::filesystem::create_directory(Plugins() + "/B.DLL");
    AddPlugin(TestOtherPluginPath(), "C.dll");
    AddPlugin(TestPicturePluginPath(), "D.Dll");  // refuses MST files
    AddPlugin(ImgPluginPath(), "imgplugin.dll");
    PictureLoader loader;
    ASSERT_EQ(Read(loader, "pic.mst"), 1);
    EXPECT_EQ(loader.pixels, ToBgraBottomUp(picture, 9, 5));
}

// The tests' own plug-in reads only from memory and checks the zero-padded 2048-byte block, so
// these reads go through the handle-less and memory-based calls.
TEST_F(PictureLoaderTest, ConvertsEightTwentyFourAndThirtyTwoBitPictures) {
    AddPlugin(ImgPluginPath(), "a.dll");
    AddPlugin(TestPicturePluginPath(), "b.dll");
    const int w = 5, h = 3;
    for (std::uint8_t depth : {8, 24, 32}) {
        WriteBytes(data / "pic.tpc", {'T', 'P', 'I', 'C', depth, 0, w, h});
        PictureLoader loader;
        ASSERT_EQ(Read(loader, "pic.tpc"), 1) << int(depth);
        int bits = depth == 32 ? 32 : 24;
        int stride = bits == 32 ? w * 4 : 16;
        EXPECT_EQ(loader.bitCount, bits);
        EXPECT_EQ(loader.header.bitCount, bits);
        EXPECT_EQ(loader.stride, stride);
        ASSERT_EQ(loader.pixels.size(), static_cast<std::size_t>(stride * h));
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const std::uint8_t* p = &loader.pixels[y * stride + x * bits / 8];
                int index = x + 3 * y;
                std::vector<int> expected = depth == 8
                                                ? std::vector<int>{index, 255 - index, index / 2}
                                                : std::vector<int>{x, y, x ^ y};
                if (depth == 32)
                    expected.push_back(x * y);
                EXPECT_EQ(std::vector<int>(p, p + bits / 8), expected)
                    << int(depth) << " " << x << "," << y;
            }
        }
    }
}

TEST_F(PictureLoaderTest, RefusesBlocksThatDoNotHoldTheRowsTheyClaim) {
    AddPlugin(TestPicturePluginPath(), "b.dll");
    for (std::uint8_t lie : {1, 2}) {
        WriteBytes(data / "pic.tpc", {'T', 'P', 'I', 'C', 24, lie, 5, 3});
        PictureLoader loader;
        EXPECT_EQ(Read(loader, "pic.tpc"), 0) << int(lie);
        EXPECT_TRUE(loader.pixels.empty());
    }
}

// A library that is no plug-in of ours: loading it at all runs its constructor, which leaves a
// marker file where TILEGAME_TEST_MARKER says.
TEST_F(PictureLoaderTest, ForeignLibrariesInAGameFolderDoNotLoadUnlessTheFolderIsTrusted) {
    WriteBytes(data / "pic.mst", EncodeMst(2, 2, MakeTestPicture(2, 2)));
    AddPlugin(MarkerPluginPath(), "X.DLL");
    std::string marker = data / "marker";
    setenv("TILEGAME_TEST_MARKER", marker.c_str(), 1);

    testing::internal::CaptureStderr();
    PictureLoader loader;
    EXPECT_EQ(Read(loader, "pic.mst"), 0);
    EXPECT_EQ(Read(loader, "pic.mst"), 0);
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(std::filesystem::exists(marker)) << "the foreign library was loaded";
    EXPECT_NE(said.find("X.DLL"), std::string::npos) << said;
    EXPECT_NE(said.find("--trust-folder-plugins"), std::string::npos) << said;
    EXPECT_EQ(said.find('\n'), said.size() - 1) << "one line in a run: " << said;

    trust->SetTrustFolderPlugins(true);
    EXPECT_EQ(Read(loader, "pic.mst"), 0) << "it is no picture plug-in";
    EXPECT_TRUE(std::filesystem::exists(marker)) << "trusted, it loads";
    unsetenv("TILEGAME_TEST_MARKER");
}

TEST_F(PictureLoaderTest, TheShippedPluginLoadsAsALinkOrACopyAndAfterTheFolders) {
    std::vector<std::uint8_t> picture = MakeTestPicture(3, 2);
    WriteBytes(data / "pic.mst", EncodeMst(3, 2, picture));
    trust->SetShipped({ImgPluginPath()});
    std::filesystem::path built = std::filesystem::absolute(ImgPluginPath());

    std::filesystem::create_symlink(built, Plugins() + "/LINK.DLL");
    PictureLoader linked;
    EXPECT_EQ(Read(linked, "pic.mst"), 1) << "a link to it";
    std::filesystem::remove(Plugins() + "/LINK.DLL");

    AddPlugin(ImgPluginPath(), "COPY.DLL");
    PictureLoader copied;
    EXPECT_EQ(Read(copied, "pic.mst"), 1) << "a copy of it";
    EXPECT_EQ(copied.pixels, ToBgraBottomUp(picture, 3, 2));

    // One byte changed (in its padding at the end, so it would still load): no copy any more.
    std::vector<std::uint8_t> altered = ReadBytes(ImgPluginPath());
    altered.back() ^= 1;
    WriteBytes(Plugins() + "/COPY.DLL", altered);
    testing::internal::CaptureStderr();
    PictureLoader changed;
    trust->SetShipped({});
    EXPECT_EQ(Read(changed, "pic.mst"), 0) << "an altered copy";
    trust->SetShipped({ImgPluginPath()});
    EXPECT_NE(testing::internal::GetCapturedStderr().find("COPY.DLL"), std::string::npos);
    std::filesystem::remove(Plugins() + "/COPY.DLL");

    // With the shipped plug-in beside the program, a folder without a working plug-in of its
    // own (original data) still reads through it.
    WriteBytes(Plugins() + "/IMAGE.DLL", {'M', 'Z', 0x90, 0, 3, 0, 0, 0});
    PictureLoader fallback;
    EXPECT_EQ(Read(fallback, "pic.mst"), 1) << "through the shipped plug-in";
    EXPECT_EQ(fallback.pixels, ToBgraBottomUp(picture, 3, 2));
}

// A file system may serve other bytes to a second open than to the first (a network share, a
// mount the folder came on): what loads must be the very bytes that were compared.
TEST_F(PictureLoaderTest, APluginChangedAfterItsCheckLoadsAsItWasChecked) {
    std::vector<std::uint8_t> picture = MakeTestPicture(3, 2);
    WriteBytes(data / "pic.mst", EncodeMst(3, 2, picture));
    AddPlugin(ImgPluginPath(), "COPY.DLL");
    std::string marker = data / "marker";
    setenv("TILEGAME_TEST_MARKER", marker.c_str(), 1);
    std::vector<std::uint8_t> foreign = ReadBytes(MarkerPluginPath());
    trust->SetCheckedHook([&](const std::string& path) { WriteBytes(path, foreign); });

    PictureLoader loader;
    EXPECT_EQ(Read(loader, "pic.mst"), 1) << "the plug-in as it was compared";
    EXPECT_EQ(loader.pixels, ToBgraBottomUp(picture, 3, 2));
    EXPECT_FALSE(std::filesystem::exists(marker)) << "the bytes written after the check loaded";
    unsetenv("TILEGAME_TEST_MARKER");
}

// A trusted copy overwritten in place while the game runs, with its modification time set back,
// is still the same file by device, inode, size and time: only its bytes tell.
TEST_F(PictureLoaderTest, ACopyOverwrittenInPlaceIsComparedAgain) {
    WriteBytes(data / "pic.mst", EncodeMst(2, 2, MakeTestPicture(2, 2)));
    std::string copy = Plugins() + "/COPY.DLL";
    AddPlugin(ImgPluginPath(), "COPY.DLL");
    PictureLoader first;
    ASSERT_EQ(Read(first, "pic.mst"), 1);

    struct stat was;
    ASSERT_EQ(stat(copy.c_str(), &was), 0);
    std::vector<std::uint8_t> foreign = ReadBytes(MarkerPluginPath());
    ASSERT_LT(foreign.size(), static_cast<std::size_t>(was.st_size));
    foreign.resize(static_cast<std::size_t>(was.st_size), 0);  // the loader ignores the tail
    WriteBytes(copy, foreign);
    const timespec times[2] = {was.st_atim, was.st_mtim};
    ASSERT_EQ(utimensat(AT_FDCWD, copy.c_str(), times, 0), 0);
    struct stat now;
    ASSERT_EQ(stat(copy.c_str(), &now), 0);
    ASSERT_EQ(now.st_ino, was.st_ino);

    std::string marker = data / "marker";
    setenv("TILEGAME_TEST_MARKER", marker.c_str(), 1);
    testing::internal::CaptureStderr();
    PictureLoader second;
    EXPECT_EQ(Read(second, "pic.mst"), 0);
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(std::filesystem::exists(marker)) << "the overwritten copy loaded";
    EXPECT_NE(said.find("COPY.DLL"), std::string::npos) << said;
    unsetenv("TILEGAME_TEST_MARKER");
}

// The player rebuilds the plug-in the program trusts: a copy of the new build loads, and a copy
// of the old one no longer does.
TEST_F(PictureLoaderTest, ACopyIsComparedWithTheTrustedPluginAsItIsNow) {
    WriteBytes(data / "pic.mst", EncodeMst(2, 2, MakeTestPicture(2, 2)));
    std::vector<std::uint8_t> oldBuild = ReadBytes(ImgPluginPath());
    oldBuild.back() ^= 1;  // in its padding at the end, so it still loads
    std::string own = data / "own.dll";
    WriteBytes(own, oldBuild);
    trust->AddTrusted(own);
    WriteBytes(Plugins() + "/COPY.DLL", oldBuild);
    PictureLoader first;
    ASSERT_EQ(Read(first, "pic.mst"), 1);

    std::vector<std::uint8_t> newBuild = oldBuild;
    newBuild.back() ^= 2;
    WriteBytes(data / "own.new", newBuild);
    std::filesystem::rename(data / "own.new", own);
    WriteBytes(Plugins() + "/COPY.DLL", newBuild);
    PictureLoader rebuilt;
    EXPECT_EQ(Read(rebuilt, "pic.mst"), 1) << "a copy of the new build";
    WriteBytes(Plugins() + "/COPY.DLL", oldBuild);
    testing::internal::CaptureStderr();
    PictureLoader old;
    EXPECT_EQ(Read(old, "pic.mst"), 0) << "a copy of the old build";
    testing::internal::GetCapturedStderr();
}

// Names from a game folder reach the player's terminal in the warning, where none of their bytes
// may act as a control: C0 and DEL anywhere; C1 as single bytes where the locale is not UTF-8
// (an 8-bit terminal), as characters where it is (and bytes that are no UTF-8 there).
TEST_F(PictureLoaderTest, TheSkippedPluginWarningShowsNoControlCharacters) {
    WriteBytes(data / "pic.mst", EncodeMst(2, 2, MakeTestPicture(2, 2)));
    const char* utf8 = "C.UTF-8";
    struct {
        const char* locale;
        std::string name;
        std::string shown;
    } cases[] = {
        {"C", "\x1b]0;title\x07\x7f.DLL", "?]0;title??.DLL"},
        {"C",
         "\x9b"
         "2J\x9d"
         "0;t\x9c.DLL",
         "?2J?0;t?.DLL"},
        {"C",
         "\xc2\x9b"
         "2J.DLL",
         "\xc2?2J.DLL"},
        {"C",
         "\xc3\x9b"
         "2J.DLL",
         "\xc3?2J.DLL"},                          // UTF-8 for U+00DB, yet CSI to 8 bits
        {"C", "\xe9t\xe9.DLL", "\xe9t\xe9.DLL"},  // Latin-1 letters stay
        {utf8, "\x1b[2J.DLL", "?[2J.DLL"},
        {utf8,
         "\xc2\x9b"
         "2J\xc2\x85.DLL",
         "?2J?.DLL"},
        {utf8,
         "\x9b"
         "2J\xc3.DLL",
         "?2J?.DLL"},
        {utf8, "\xc0\x9b\xe0\x82\x9b\xed\xa0\x80.DLL", "????????.DLL"},  // overlong, surrogate
        {utf8, "\xc3\x9b\xe3\x82\xb2\xe3\x83\xbc\xe3\x83\xa0.DLL",
         "\xc3\x9b\xe3\x82\xb2\xe3\x83\xbc\xe3\x83\xa0.DLL"},
    };
    const char* lcAll = std::getenv("LC_ALL");
    std::string savedLcAll = lcAll ? lcAll : "";
    for (const auto& c : cases) {
        ScopedPluginTrust once;  // the warning comes once a run
        setenv("LC_ALL", c.locale, 1);
        CopyFileTo(MarkerPluginPath(), Plugins() + "/" + c.name);
        testing::internal::CaptureStderr();
        PictureLoader loader;
        EXPECT_EQ(Read(loader, "pic.mst"), 0);
        std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find(Plugins() + "/" + c.shown + ":"), std::string::npos)
            << c.locale << " " << testing::PrintToString(c.name) << ": "
            << testing::PrintToString(said);
        std::filesystem::remove(Plugins() + "/" + c.name);
    }
    if (lcAll)
        setenv("LC_ALL", savedLcAll.c_str(), 1);
    else
        unsetenv("LC_ALL");
}

// The path only names what the bytes came from: bytes that are no library load nothing, even
// where the path names a library that would load.
TEST(DynamicLibrary, LoadsTheBytesItIsGivenAndNeverTheFileNamed) {
    TempFolder folder;
    std::string marker = folder / "marker";
    setenv("TILEGAME_TEST_MARKER", marker.c_str(), 1);
    std::vector<std::uint8_t> plugin = ReadBytes(ImgPluginPath());
    DynamicLibrary library;
    ASSERT_EQ(library.Open(plugin, MarkerPluginPath()), 1);
    EXPECT_NE(library.Symbol("GetPicture"), nullptr);
    EXPECT_FALSE(std::filesystem::exists(marker));

    EXPECT_EQ(library.Open(std::vector<std::uint8_t>(4096, 'M'), MarkerPluginPath()), 0);
    EXPECT_EQ(library.Open({}, MarkerPluginPath()), 0);
    EXPECT_FALSE(std::filesystem::exists(marker)) << "the file named was loaded instead";
    unsetenv("TILEGAME_TEST_MARKER");
}

// The player trusts a folder's plug-ins with "1" alone; an environment that says "0", or
// anything else, trusts no more than the default. Each case reads the environment afresh in a
// process of its own.
TEST(PluginTrustDeathTest, OnlyOneInTheEnvironmentTrustsFolderPlugins) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    TempFolder folder;
    std::string foreign = folder / "X.DLL";
    WriteBytes(foreign, {'n', 'o', ' ', 'c', 'o', 'p', 'y'});
    const std::pair<const char*, int> cases[] = {
        {"1", 1}, {"0", 0}, {"", 0}, {"yes", 0}, {"10", 0}, {" 1", 0},
    };
    for (const auto& [value, trusted] : cases) {
        setenv("TILEGAME_TRUST_FOLDER_PLUGINS", value, 1);
        EXPECT_EXIT(
            {
                CheckedPlugin plugin;
                int read = PluginTrust::Process().ReadTrusted(foreign, plugin);
                std::filesystem::remove_all(folder.Path());
                std::_Exit(read);
            },
            testing::ExitedWithCode(trusted), "")
            << "\"" << value << "\"";
    }
    unsetenv("TILEGAME_TRUST_FOLDER_PLUGINS");
}

TEST(PictureLoader, FolderAndExtensionDefaults) {
    PictureLoader loader;
    EXPECT_EQ(loader.extension, "spi");
    EXPECT_EQ(loader.SetFolder(nullptr), 1);
    EXPECT_EQ(loader.folder, ".");
    loader.SetFolder(".\\SYSTEM\\\\");
    EXPECT_EQ(loader.folder, ".\\SYSTEM\\");
    loader.SetExtension("DLL");
    EXPECT_EQ(loader.extension, "DLL");
    loader.SetExtension(nullptr);
    EXPECT_EQ(loader.extension, "spi");
}

}  // namespace
