/*
 * Checks the role table loader on byte images built in memory, and at the end through a real file.
 * RoleTableBytes makes the images, and its options override the announced count, the checksum or
 * the magic, so a test can spoil one part and keep the rest valid. Refusals differ in what they
 * leave behind: a wrong magic or a short header keeps the old records, while a bad count, checksum
 * or field empties the table. Several tests therefore load a good table first and check the count
 * after the refusal.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <filesystem>

#include "platform/Files.h"
#include "rules/HandEvaluator.h"
#include "rules/RoleTable.h"
#include "tools/datakit/MstWriter.h"
#include "tools/datakit/RoleTableWriter.h"

namespace {

// A valid table shared by the tests. The -1 stands for any kind and is allowed in the third slot
// only; 18 is the highest name index the loader accepts.
const std::vector<RoleRecord> TwoRoles = {{3, 6, -1, 700, 13}, {1, 2, 3, 1000, 18}};

// An option left empty is filled in by the writer: With(4) over two records still yields a
// checksum that loads.
RoleTableOptions With(std::optional<std::int32_t> count,
                      std::optional<std::uint32_t> checksum = std::nullopt) {
    RoleTableOptions options;
    options.count = count;
    options.checksum = checksum;
    return options;
}

bool LoadBytes(RoleTable& table, const std::vector<std::uint8_t>& bytes) {
    return table.LoadFromMemory(bytes.data(), bytes.size());
}

TEST(RoleChecksum, MatchesTheRule) {
    Role one[] = {{1, 2, 3, 500, 4}};
    // The sum depends on a record's place: a zero record adds nothing in first place but does in
    // second, so trailing zero records are not invisible to it.
    Role zeros[2] = {};
    EXPECT_EQ(RoleChecksum(one, 1), 0x01F60006u);
    EXPECT_EQ(RoleChecksum(zeros, 2), 31u);  // the second record adds 31 x 1
    EXPECT_EQ(RoleChecksum(one, 0), 0u);
    EXPECT_EQ(RoleChecksum(one, -1), 0u);
}

TEST(RoleTable, LoadsRecordsInTableOrder) {
    RoleTable table;
    ASSERT_TRUE(LoadBytes(table, RoleTableBytes(TwoRoles)));
    ASSERT_EQ(table.Count(), 2);
    EXPECT_EQ(table[0].kind3, -1);
    EXPECT_EQ(table[0].points, 700);
    EXPECT_EQ(table[1].kind1, 1);
    EXPECT_EQ(table[1].nameIndex, 18);
}

TEST(RoleTable, MagicIgnoresLetterCase) {
    struct Case {
        const char* magic;
        bool loads;
    };
    // The table starts with one record, so a count of 2 means replaced and 1 means untouched. '2'
    // is 0x32 and 'r' is 0x72, one bit apart, so a comparison that masks off more than the letter
    // case would let "2OLE" pass.
    for (Case c :
         {Case{"ROLE", true}, Case{"role", true}, Case{"Role", true}, Case{"rOlE", true},
          Case{"RULE", false}, Case{"ROL", false}, Case{"ROLF", false}, Case{"2OLE", false}}) {
        SCOPED_TRACE(c.magic);
        RoleTable table;
        ASSERT_TRUE(LoadBytes(table, RoleTableBytes({TwoRoles[0]})));
        RoleTableOptions options;
        options.magic = c.magic;
        EXPECT_EQ(LoadBytes(table, RoleTableBytes(TwoRoles, options)), c.loads);
        // A wrong magic leaves the table as it was.
        EXPECT_EQ(table.Count(), c.loads ? 2 : 1);
    }
}

TEST(RoleTable, EmptyTableLoads) {
    RoleTable table;
    EXPECT_TRUE(LoadBytes(table, RoleTableBytes({})));
    EXPECT_EQ(table.Count(), 0);
}

TEST(RoleTable, WrongChecksumEmptiesTheTable) {
    RoleTable table;
    ASSERT_TRUE(LoadBytes(table, RoleTableBytes(TwoRoles)));
    RoleTableOptions options;
    // Flipping one bit makes the checksum differ from the right one whatever its value.
    options.checksum = RoleTableChecksum(TwoRoles, 2) ^ 1u;
    EXPECT_FALSE(LoadBytes(table, RoleTableBytes(TwoRoles, options)));
    EXPECT_EQ(table.Count(), 0);
}

TEST(RoleTable, MissingRecordsCountAsZeros) {
    // The header announces four records and the bytes hold two; the checksum covers all four, the
    // last two as zeros.
    std::vector<std::uint8_t> full = RoleTableBytes(TwoRoles, With(4));
    RoleTable table;
    ASSERT_TRUE(LoadBytes(table, full));
    ASSERT_EQ(table.Count(), 4);
    EXPECT_EQ(table[3].points, 0);

    // Cut inside the second record: its missing bytes are zeros too.
    std::vector<RoleRecord> seen = {TwoRoles[0], {1, 2, 3, 0, 0}};
    // The loader sees the cut record as 1, 2, 3, 0, 0, so the checksum has to be made over that
    // view and not over the full record.
    std::vector<std::uint8_t> cut =
        RoleTableBytes(TwoRoles, With(std::nullopt, RoleTableChecksum(seen, 2)));
    cut.resize(cut.size() - 10);
    ASSERT_TRUE(LoadBytes(table, cut));
    EXPECT_EQ(table[1].kind3, 3);
    EXPECT_EQ(table[1].points, 0);

    // A checksum over the records held only does not fit the announced count.
    RoleTableOptions heldOnly = With(4, RoleTableChecksum(TwoRoles, 2));
    EXPECT_FALSE(LoadBytes(table, RoleTableBytes(TwoRoles, heldOnly)));
    EXPECT_EQ(table.Count(), 0);
}

TEST(RoleTable, RefusesAShortHeader) {
    std::vector<std::uint8_t> bytes = RoleTableBytes({});
    RoleTable table;
    ASSERT_TRUE(LoadBytes(table, RoleTableBytes({TwoRoles[0]})));
    // Each of these sizes ends inside the header, and the record loaded before must survive.
    for (std::size_t size : {0, 4, 15}) {
        EXPECT_FALSE(table.LoadFromMemory(bytes.data(), size)) << size;
        EXPECT_EQ(table.Count(), 1);
    }
}

TEST(RoleTable, RefusesCountsNoTableNeeds) {
    RoleTable table;
    // Zero records are valid roles, so only the count decides.
    EXPECT_TRUE(LoadBytes(table, RoleTableBytes({}, With(MaxRoleCount))));
    EXPECT_EQ(table.Count(), MaxRoleCount);
    // Starts one above the limit and goes on to the extremes of the type. The first refusal has to
    // clear a full table; the later ones find it empty already.
    for (std::int32_t count : {MaxRoleCount + 1, INT_MAX, -1, INT_MIN}) {
        SCOPED_TRACE(count);
        EXPECT_FALSE(LoadBytes(table, RoleTableBytes(TwoRoles, With(count, 0))));
        EXPECT_EQ(table.Count(), 0);
    }
}

TEST(RoleTable, RefusesFieldsOutsideTheirRange) {
    struct Case {
        RoleRecord role;
        bool loads;
    };
    // The first two kinds run from 0 to 8, the third from -1 to 8 and the name index from 0 to 18,
    // while points may be negative.
    const Case cases[] = {
        {{0, 8, -1, 100, 0}, true},  {{8, 0, 8, -5, 18}, true},   {{9, 0, 0, 100, 0}, false},
        {{-1, 0, 0, 100, 0}, false}, {{0, 9, 0, 100, 0}, false},  {{0, -1, 0, 100, 0}, false},
        {{0, 0, 9, 100, 0}, false},  {{0, 0, -2, 100, 0}, false}, {{0, 0, 0, 100, 19}, false},
        {{0, 0, 0, 100, -1}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.role.kind1 << "," << c.role.kind2 << ","
                                        << c.role.kind3 << " name " << c.role.nameIndex);
        RoleTable table;
        // The tested record comes second, so a refusal must also drop the good one before it.
        EXPECT_EQ(LoadBytes(table, RoleTableBytes({TwoRoles[0], c.role})), c.loads);
        EXPECT_EQ(table.Count(), c.loads ? 2 : 0);
    }
}

// Runs a test inside a temporary folder of its own, named after the process, because the rules
// file is opened by a path relative to the current folder.
class RoleFileTest : public testing::Test {
  protected:
    void SetUp() override {
        folder =
            std::filesystem::temp_directory_path() / ("rules_test_" + std::to_string(getpid()));
        std::filesystem::create_directories(folder / "system");
        // Must be read before the switch below, or TearDown could not find its way back.
        previous = std::filesystem::current_path();
        std::filesystem::current_path(folder);
    }
    void TearDown() override {
        // Leaves the folder before deleting it, so the process does not stay in a folder that is
        // gone.
        std::filesystem::current_path(previous);
        std::filesystem::remove_all(folder);
    }
    std::filesystem::path folder;
    std::filesystem::path previous;
};

TEST_F(RoleFileTest, EvaluatorReadsTheGameFile) {
    HandEvaluator evaluator;
    EXPECT_FALSE(evaluator.LoadRules(ReadDataFile));  // not there yet
    ASSERT_TRUE(SaveFileBytes("system/rule.dat", RoleTableBytes(DefaultRoles())));
    ASSERT_TRUE(evaluator.LoadRules(ReadDataFile));
    EXPECT_EQ(evaluator.roles.Count(), static_cast<std::int32_t>(DefaultRoles().size()));
    // Without a reader function the load fails, although the rules file exists by now.
    EXPECT_FALSE(evaluator.roles.Load("SYSTEM\\RULE.DAT", nullptr));
}

}  // namespace
