#include "platform/Files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "platform/GameFolderBounds.h"

namespace {

class TempTree : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/tilegame-files-XXXXXX";
        root = mkdtemp(pattern);
        MakeDir("Amk");
        MakeDir("Amk/表示");  // CP932 95 5C 8E A6: a trail byte 0x5C
        MakeFile("Amk/表示/Pic.MST", "picture");
        MakeDir("SYSTEM");
        MakeFile("SYSTEM/cursor.mst", "lower");
        MakeFile("SYSTEM/ヂ.mst", "di");  // shares its bytes with ア but for case
        MakeFile("exact.txt", "exact");
        MakeFile("EXACT.txt", "upper");
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }

    void MakeDir(const std::string& rel) { mkdir((root + "/" + rel).c_str(), 0755); }
    void MakeFile(const std::string& rel, const std::string& text) {
        std::ofstream(root + "/" + rel) << text;
    }
    std::string Resolve(const std::string& rel) {
        std::string path = ResolvePath(root + "\\" + rel);
        return path.substr(root.size() + 1);
    }

    std::string root;
};

TEST_F(TempTree, ResolvesWindowsStyleNamesOnACaseSensitiveDisk) {
    struct Case {
        std::string name;
        std::string expected;
    } cases[] = {
        {"SYSTEM\\CURSOR.mst", "SYSTEM/cursor.mst"},             // case folded
        {"system/Cursor.MST", "SYSTEM/cursor.mst"},              // either separator
        {"AMK\\\x95\x5C\x8E\xA6\\pic.mst", "Amk/表示/Pic.MST"},  // 0x5C inside a character
        {"Amk\\表示\\PIC.mst", "Amk/表示/Pic.MST"},              // already UTF-8
        {"exact.txt", "exact.txt"},                              // exact match wins
        {"EXACT.txt", "EXACT.txt"},
        {"SYSTEM\\\x83\x41.mst", "SYSTEM/ア.mst"},         // ア must not match ヂ
        {"MISSING\\cursor.mst", "MISSING/cursor.mst"},     // kept as given
        {".\\SYSTEM\\\\cursor.MST", "SYSTEM/cursor.mst"},  // "." and doubled separators
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Resolve(c.name), c.expected) << c.name;
    }
}

TEST_F(TempTree, ReadsThroughTheResolver) {
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(ReadDataFile(root + "\\AMK\\\x95\x5C\x8E\xA6\\PIC.MST", bytes));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "picture");
    EXPECT_FALSE(ReadDataFile(root + "\\SYSTEM\\none.mst", bytes));
    EXPECT_EQ(OpenDataFile(root + "\\SYSTEM"), nullptr);  // a folder is not a file
    EXPECT_EQ(OpenDataFile(""), nullptr);
}

// What may stand where a data file belongs: only a regular file is read, and reading never
// blocks or runs on; a file is read as it was when it was opened.
TEST_F(TempTree, ReadsRegularFilesOnlyAndAsTheyWereWhenOpened) {
    std::string fifo = root + "/SYSTEM/RULE.DAT";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::vector<std::uint8_t> bytes;
    EXPECT_FALSE(ReadDataFile(fifo, bytes)) << "a FIFO, which would wait for a writer";
    EXPECT_EQ(OpenDataFile(fifo), nullptr);
    for (const char* device : {"/dev/zero", "/dev/null", "/dev/tty"}) {
        ReadOnlyFile file;
        EXPECT_EQ(file.Open(device), 0) << device;
    }

    std::string path = root + "/exact.txt";
    ReadOnlyFile growing;
    ASSERT_EQ(growing.Open(path), 1);
    std::ofstream(path, std::ios::app) << " and more";
    ASSERT_TRUE(growing.ReadAll(bytes));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "exact") << "what was there at open";

    ReadOnlyFile shrinking;
    ASSERT_EQ(shrinking.Open(path), 1);
    ASSERT_EQ(truncate(path.c_str(), 3), 0);
    EXPECT_FALSE(shrinking.ReadAll(bytes)) << "cut short while it was read";
}

TEST(DataNames, NamesFromTheDataStayInsideTheGameFolder) {
    struct Case {
        const char* folder;
        const char* name;
        bool inside;
    } cases[] = {
        {"AMK", "PIC.mst", true},
        {"AMK", "STAND\\PIC.mst", true},
        {"AMK", "..\\MST\\PIC.mst", true},  // up into the game folder and down again
        {"AMK", "..\\..\\etc\\passwd", false},
        {"AMK", "STAND/../../../x", false},
        {"AMK", ".\\.\\..\\..\\x", false},  // "." goes no level down
        {"..", "AMK\\x", false},            // a folder above the game folder itself
        {"AMK", "\\etc\\passwd", true},     // joined to the folder: AMK/etc/passwd
        {"AMK", "/etc/passwd", true},
        {"", "..\\x", false},
        {".\\SYSTEM", "..\\..\\x", false},
        {"/tmp/game/AMK", "..\\x", false},  // an absolute folder is the outermost
        {"/tmp/game/AMK", "x\\..\\y", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StaysInsideFolder(c.folder, c.name), c.inside) << c.folder << " " << c.name;
}

// A file system held in memory, to show the matching needs nothing from the disk.
class FakeReader : public DirectoryReader {
  public:
    std::map<std::string, std::vector<std::string>> folders;
    bool Exists(const std::string& path) const override {
        auto slash = path.rfind('/');
        std::string folder = path.substr(0, slash), name = path.substr(slash + 1);
        auto it = folders.find(folder);
        if (it == folders.end())
            return false;
        for (const auto& n : it->second)
            if (n == name)
                return true;
        return false;
    }
    std::vector<std::string> List(const std::string& path) const override {
        auto it = folders.find(path);
        return it == folders.end() ? std::vector<std::string>{} : it->second;
    }
};

TEST(ResolvePath, UsesTheInjectedReaderAndTakesTheFirstFoldedMatch) {
    FakeReader reader;
    reader.folders["."] = {"Mst"};
    reader.folders["./Mst"] = {"G_BACK.mst", "g_back.MST"};
    EXPECT_EQ(ResolvePath("MST\\g_back.mst", reader), "Mst/G_BACK.mst");
    EXPECT_EQ(ResolvePath("MST\\g_back.MST", reader), "Mst/g_back.MST");
}

TEST(DataNames, SplitAndConvert) {
    EXPECT_EQ(SplitDataPath("a\\b/c"), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(SplitDataPath("\x95\x5C"), (std::vector<std::string>{"\x95\x5C"}));
    // In a UTF-8 name 0x82 inside "あ" (E3 81 82) is no lead byte.
    EXPECT_EQ(SplitDataPath("あ/b"), (std::vector<std::string>{"あ", "b"}));
    EXPECT_EQ(DataNameToUtf8("\x95\x5C\x8E\xA6"), "表示");
    EXPECT_EQ(DataNameToUtf8("\xB1"), "ｱ");  // one-byte katakana
    EXPECT_EQ(DataNameToUtf8("表示"), "表示");
    EXPECT_TRUE(EqualsIgnoringAsciiCase("Cursor.MST", "cURSOR.mst"));
    EXPECT_FALSE(EqualsIgnoringAsciiCase("ア", "ヂ"));
}

// A game folder as the program meets it: the working folder, with data names relative to it.
class GameTree : public TempTree {
  protected:
    void SetUp() override {
        TempTree::SetUp();
        char cwd[4096];
        previous = getcwd(cwd, sizeof cwd) ? cwd : "/";
        ASSERT_EQ(chdir(root.c_str()), 0);
    }
    void TearDown() override {
        SetInstalledDataSets({});
        UseKernelBeneathCheck(true);
        ASSERT_EQ(chdir(previous.c_str()), 0);
        TempTree::TearDown();
    }
    void Link(const std::string& target, const std::string& rel) {
        ASSERT_EQ(symlink(target.c_str(), (root + "/" + rel).c_str()), 0) << rel;
    }
    static std::string Read(const std::string& name) {
        std::vector<std::uint8_t> bytes;
        if (!ReadDataFile(name, bytes))
            return "(refused)";
        return std::string(bytes.begin(), bytes.end());
    }

    std::string previous;
};

// Links in a stranger's folder that lead out of it read nothing: not the root, not a folder
// beside it, not a file; links that stay inside, or lead into an installed data set, still do.
TEST_F(GameTree, OpensOnlyWhatLiesInsideTheFolderOrAnInstalledDataSet) {
    std::string outside = root + "-outside";
    std::string set = root + "-set";
    for (const std::string& folder : {outside, set, set + "/AMK"})
        mkdir(folder.c_str(), 0755);
    std::ofstream(outside + "/SECRET.mst") << "secret";
    std::ofstream(set + "/AMK/SHARED.WAV") << "shared";
    std::ofstream(set + "/OTHER.DAT") << "other";
    Link("/", "Amk/root");
    Link("../../" + outside.substr(5), "Amk/up");
    Link(outside + "/SECRET.mst", "Amk/secret.mst");
    Link("../SYSTEM", "Amk/inner");
    Link(root + "/SYSTEM/cursor.mst", "Amk/absolute.mst");
    Link("../../" + set.substr(5) + "/AMK/SHARED.WAV", "Amk/SHARED.WAV");  // as the English set's
    Link(set, "Amk/set");
    SetInstalledDataSets({set});
    struct Case {
        std::string name;
        std::string read;
    } cases[] = {
        {"AMK\\root" + outside + "/SECRET.mst", "(refused)"},
        {"AMK\\root\\etc\\passwd", "(refused)"},
        {"AMK\\up\\SECRET.mst", "(refused)"},
        {"AMK\\secret.mst", "(refused)"},
        {"AMK\\inner\\CURSOR.mst", "lower"},
        {"AMK\\absolute.mst", "lower"},
        {"AMK\\SHARED.WAV", "shared"},
        {"AMK\\set\\AMK\\shared.wav", "shared"},
        {"AMK\\set\\OTHER.DAT", "other"},
        {"AMK\\set\\..\\" + outside.substr(5) + "\\SECRET.mst", "(refused)"},
        {"exact.txt", "exact"},
    };
    for (bool kernel : {true, false}) {
        UseKernelBeneathCheck(kernel);
        for (const Case& c : cases)
            EXPECT_EQ(Read(c.name), c.read) << c.name << (kernel ? "" : " (path checks)");
        ReadOnlyFile file;
        std::string resolved = ResolvePath("AMK\\root\\etc\\passwd");
        EXPECT_EQ(OpenResolvedDataFile(resolved, file), 0) << "as the picture loader opens";
    }
    SetInstalledDataSets({"/"});
    EXPECT_EQ(Read("AMK\\secret.mst"), "(refused)") << "the root is no installed data set";
    SetInstalledDataSets({});
    EXPECT_EQ(Read("AMK\\SHARED.WAV"), "(refused)") << "no installed set: a folder like another";

    std::error_code ignored;
    std::filesystem::remove_all(outside, ignored);
    std::filesystem::remove_all(set, ignored);
}

// A data file larger than any of the game's is refused at open, before a byte is read: a sparse
// file of gigabytes costs nothing.
TEST_F(GameTree, RefusesDataFilesAboveTheBound) {
    struct Case {
        std::uint64_t size;
        int opens;
    } cases[] = {{MaxDataFileBytes, 1}, {MaxDataFileBytes + 1, 0}, {std::uint64_t{2} << 30, 0}};
    for (const Case& c : cases) {
        ASSERT_EQ(truncate((root + "/exact.txt").c_str(), static_cast<off_t>(c.size)), 0);
        ReadOnlyFile file;
        EXPECT_EQ(OpenDataFile("exact.txt", file), c.opens) << c.size;
        EXPECT_EQ(OpenDataFile("exact.txt") != nullptr, c.opens == 1) << c.size;
    }
    std::vector<std::uint8_t> bytes;
    EXPECT_FALSE(ReadDataFile("exact.txt", bytes));
}

// Many missing names in a large folder cost one listing of it per scope, whatever spelling of
// the folder they take; the next scope sees the folder as it is then.
TEST_F(GameTree, ListsEachFolderOncePerScope) {
    for (int i = 0; i < 300; ++i)
        MakeFile("Amk/FILE" + std::to_string(i) + ".WAV", "");
    auto listingsFor = [](const std::vector<std::string>& names) {
        std::uint64_t before = FolderListingsMade();
        for (const std::string& name : names)
            ResolvePath(name);
        return FolderListingsMade() - before;
    };
    std::vector<std::string> missing;
    for (int i = 0; i < 200; ++i)
        missing.push_back((i % 2 ? "AMK\\表示\\..\\MISS" : "AMK\\MISS") + std::to_string(i) +
                          ".WAV");
    EXPECT_EQ(listingsFor(missing), 400u) << "without a scope: every name lists its folders";
    {
        ScopedFolderListings scope;
        EXPECT_EQ(listingsFor(missing), 2u) << "the game folder (for AMK), and Amk";
        EXPECT_EQ(ResolvePath("amk\\file7.wav"), "Amk/FILE7.WAV");
        EXPECT_EQ(ResolvePath("exact.TXT"), "EXACT.txt") << "the first folded match, as ever";
        MakeFile("Amk/MISS0.WAV", "");
        ScopedFolderListings nested;
        EXPECT_EQ(ResolvePath("AMK\\miss0.wav"), "Amk/miss0.wav") << "listed before it came";
    }
    ScopedFolderListings next;
    EXPECT_EQ(ResolvePath("AMK\\miss0.wav"), "Amk/MISS0.WAV");
}

}  // namespace
