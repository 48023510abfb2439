// Every file the program reads, missing, empty, cut in half and with a run of bytes
// overwritten: the whole program runs in a copy of the default data set, in a child process,
// and must never crash; a file it refuses is named in the message its reader's failure calls
// for, with that failure's exit status; a file it still reads, and every sound and standing
// picture, lets it play on to its orderly end without a message.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <ostream>
#include <random>
#include <set>

#include "app/Messages.h"
#include "tests/damage/DataFiles.h"
#include "tests/damage/ProgramRun.h"
#include "tests/game/GameFixture.h"

namespace {

enum class Damage { Missing, Empty, Half, Overwritten };
constexpr Damage Damages[] = {Damage::Missing, Damage::Empty, Damage::Half, Damage::Overwritten};

const char* DamageName(Damage damage) {
    switch (damage) {
        case Damage::Missing:
            return "Missing";
        case Damage::Empty:
            return "Empty";
        case Damage::Half:
            return "Half";
        case Damage::Overwritten:
            return "Overwritten";
    }
    return "";
}

void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The run of overwritten bytes: 64 bytes of noise an eighth into the file, where the headers'
// counts and sizes and the first data lie for most of the data set's files.
void Overwrite(std::string& bytes) {
    std::mt19937 noise(20240601);
    std::size_t start = bytes.size() / 8;
    std::size_t end = std::min(bytes.size(), start + 64);
    for (std::size_t i = start; i < end; ++i)
        bytes[i] = static_cast<char>(noise() & 0xFF);
}

// The copy's files are hard links to the data set's: the damaged file is replaced, never written
// through.
void Apply(Damage damage, const std::string& path) {
    std::string bytes = ReadWhole(path);
    std::filesystem::remove(path);
    switch (damage) {
        case Damage::Missing:
            return;
        case Damage::Empty:
            bytes.clear();
            break;
        case Damage::Half:
            bytes.resize(bytes.size() / 2);
            break;
        case Damage::Overwritten:
            Overwrite(bytes);
            break;
    }
    WriteBytes(path, bytes);
}

bool ShowsAnyMessage(const std::string& errors) {
    return errors.find(LoadCaption) != std::string::npos ||
           errors.find(CursorCaption) != std::string::npos;
}

bool ShowsSanitizerReport(const std::string& errors) {
    return errors.find("Sanitizer") != std::string::npos ||
           errors.find("runtime error:") != std::string::npos;
}

struct DamageCase {
    std::size_t file;
    Damage damage;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const DamageCase& c, std::ostream* out) {
    *out << DataFiles()[c.file].path << " " << DamageName(c.damage);
}

std::vector<DamageCase> AllCases() {
    std::vector<DamageCase> cases;
    for (std::size_t file = 0; file < DataFiles().size(); ++file) {
        for (Damage damage : Damages)
            cases.push_back({file, damage});
    }
    return cases;
}

std::string CaseName(const testing::TestParamInfo<DamageCase>& info) {
    const std::string& path = DataFiles()[info.param.file].path;
    std::string name;
    bool ascii = true;
    for (char c : path) {
        bool plain = std::isalnum(static_cast<unsigned char>(c)) != 0;
        ascii = ascii && (static_cast<unsigned char>(c) < 0x80);
        name += plain ? c : '_';
    }
    // Names in Japanese are told apart by their place in the table.
    if (!ascii)
        name += "_" + std::to_string(info.param.file);
    return name + "_" + DamageName(info.param.damage);
}

class DamageTest : public testing::TestWithParam<DamageCase> {};

TEST_P(DamageTest, NeverCrashesAndFailsAsItsReaderSays) {
    const DataFile& file = DataFiles()[GetParam().file];
    Damage damage = GetParam().damage;
    GameFolder folder;
    Apply(damage, folder.path() + "/" + file.path);
    ProgramRun run = RunWholeProgram();

    ASSERT_EQ(run.signal, 0) << "the program died of signal " << run.signal
                             << " (14: it hung); last scene " << run.lastScene << "\n"
                             << run.errors;
    ASSERT_FALSE(ShowsSanitizerReport(run.errors)) << run.errors;

    bool mustRefuse = damage == Damage::Missing || damage == Damage::Empty;
    bool refused = ShowsAnyMessage(run.errors);
    // Which way a damaged file went, for the record.
    RecordProperty("outcome", refused ? "refused" : "read");
    std::cout << "[ outcome  ] " << file.path << " " << DamageName(damage) << ": "
              << (refused ? "refused" : "read") << "\n";

    if (file.refusal == Refusal::PlaysOn || (!mustRefuse && !refused)) {
        EXPECT_EQ(run.errors, "");
        EXPECT_EQ(run.status, 0);
        EXPECT_TRUE(run.orderlyEnd) << "ended in " << run.finalScene << " after " << run.lastScene;
        // Every run that plays on gets as far as the second standing picture.
        EXPECT_TRUE(run.secondStandTried);
        return;
    }
    EXPECT_NE(run.errors.find(ExpectedMessage(file)), std::string::npos)
        << "expected: " << ExpectedMessage(file) << "\nshown: " << run.errors;
    // With the English data set, the English line follows on standard error; never without it.
    std::string english = ExpectedMessage(file) + "\n" + ExpectedEnglish(file) + "\n";
    bool englishSet = std::filesystem::exists(std::string(GameDataDir()) + "/" + LanguageMark);
    EXPECT_EQ(run.errors.find(english) != std::string::npos, englishSet) << run.errors;
    EXPECT_EQ(run.status, ExpectedStatus(file));
    // The scene that failed to load stays current until the shutdown.
    if (file.refusal == Refusal::LaterLoad) {
        EXPECT_EQ(run.finalScene, file.scene);
    } else if (file.refusal == Refusal::FirstLoad) {
        EXPECT_EQ(run.finalScene, "logo");
    }
}

INSTANTIATE_TEST_SUITE_P(EveryFile, DamageTest, testing::ValuesIn(AllCases()), CaseName);

// The table names every file of the generated data set, and nothing more: the program and its
// image plug-in aside.
TEST(DataFilesTest, NameEveryFileOfTheDataSet) {
    std::set<std::string> onDisk;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(GameDataDir())) {
        // The English set links to the program and plug-in of the Japanese one.
        if (!entry.is_regular_file() || entry.is_symlink())
            continue;
        std::string relative = std::filesystem::relative(entry.path(), GameDataDir()).string();
        if (relative != "tilegame" && relative != "SYSTEM/imgplugin.dll")
            onDisk.insert(relative);
    }
    std::set<std::string> listed;
    for (const DataFile& file : DataFiles())
        EXPECT_TRUE(listed.insert(file.path).second) << file.path << " is listed twice";
    if (!onDisk.count(LanguageMark))
        listed.erase(LanguageMark);
    EXPECT_EQ(listed, onDisk);
}

// An untouched data set plays from the logo to the orderly end without a message.
TEST(IntactDataTest, PlaysFromTheLogoToTheEnd) {
    GameFolder folder;
    ProgramRun run = RunWholeProgram();
    EXPECT_EQ(run.signal, 0);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.errors, "");
    EXPECT_TRUE(run.orderlyEnd) << run.finalScene;
    EXPECT_TRUE(run.secondStandTried);
}

}  // namespace
