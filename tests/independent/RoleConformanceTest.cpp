// Role tables written by this folder's writer from the byte layout and its checksum rule, read
// by RoleTable as the game scene reads "SYSTEM\\RULE.DAT".

#include <gtest/gtest.h>

#include "platform/Files.h"
#include "rules/RoleTable.h"
#include "tests/driver/TestDriver.h"
#include "tests/independent/ExternalTools.h"
#include "tests/independent/GameFormatWriters.h"

namespace {

// Checks the checksum helper on small worked examples, then uses it to build role files that
// RoleTable must accept or refuse. In the second test each case is written to the same path,
// loaded into a new table and judged by the load's result and its count; a valid file is then
// compared field by field. The second test relies on the helper, so when both fail, look at the
// checksum first.
TEST(IndependentRoleChecksum, TheWorkedExamples) {
    // Index 0 adds nothing. 1 ^ 3 ^ 4 is 6; 2 and 500 (0x1F4) with their halves exchanged give
    // 0x00020000 ^ 0x01F40000 = 0x01F60000.
    EXPECT_EQ(RoleFileChecksum({{1, 2, 3, 500, 4}}), 0x01F60006u);
    EXPECT_EQ(RoleFileChecksum({{0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}}), 31u);
    EXPECT_EQ(RoleFileChecksum({}), 0u);
}

TEST(IndependentRoleTable, FilesLoadAsTheirChecksumAndFieldsSay) {
    TempGameFolder folder;
    // These records touch accepted limits: kind 8, -1 as third kind, name picture 18, the largest
    // points value and a negative one.
    std::vector<RoleRecord> roles = {
        {1, 2, 3, 500, 4}, {2, 2, 5, 1200, 0}, {8, 8, -1, 0x7FFFFFFF, 18}, {0, 0, 0, -300, 7}};
    std::uint32_t sum = RoleFileChecksum(roles);
    // Zero records still have a checksum, from their indexes: 0 ^ 31 ^ 62 = 33.
    std::vector<RoleRecord> zeros(3, RoleRecord{0, 0, 0, 0, 0});
    // Files with a refused field carry a matching checksum, so the field alone can cause the
    // refusal.
    struct Case {
        const char* name;
        std::vector<std::uint8_t> file;
        bool loads;
        std::int32_t count;
    } cases[] = {
        {"upper case magic", RoleFile("ROLE", 4, sum, roles), true, 4},
        {"lower case magic", RoleFile("role", 4, sum, roles), true, 4},
        {"mixed case magic", RoleFile("Role", 4, sum, roles), true, 4},
        {"another magic", RoleFile("RULE", 4, sum, roles), false, 0},
        {"a wrong checksum", RoleFile("ROLE", 4, sum ^ 1, roles), false, 0},
        {"no records", RoleFile("ROLE", 0, 0, {}), true, 0},
        // Missing records count as zeros, in the checksum too.
        {"more records announced than held", RoleFile("ROLE", 3, RoleFileChecksum(zeros), {}), true,
         3},
        {"fewer announced than held",
         RoleFile("ROLE", 2, RoleFileChecksum({roles[0], roles[1]}), roles), true, 2},
        {"a negative count", RoleFile("ROLE", -1, 0, {}), false, 0},
        // Kinds and picture numbers the rest of the game cannot index are refused.
        {"a kind of 9", RoleFile("ROLE", 1, RoleFileChecksum({{9, 0, 0, 1, 0}}), {{9, 0, 0, 1, 0}}),
         false, 0},
        {"an any-kind first field",
         RoleFile("ROLE", 1, RoleFileChecksum({{-1, 0, 0, 1, 0}}), {{-1, 0, 0, 1, 0}}), false, 0},
        {"name picture 19",
         RoleFile("ROLE", 1, RoleFileChecksum({{0, 0, 0, 1, 19}}), {{0, 0, 0, 1, 19}}), false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes("SYSTEM/RULE.DAT", c.file);
        // A new table for each case keeps an earlier count from showing through.
        RoleTable table;
        EXPECT_EQ(table.Load("SYSTEM\\RULE.DAT", ReadDataFile), c.loads);
        EXPECT_EQ(table.Count(), c.count);
    }
    // The loop left its last, refused file at this path, so the valid one is written again.
    WriteBytes("SYSTEM/RULE.DAT", RoleFile("ROLE", 4, sum, roles));
    RoleTable table;
    ASSERT_TRUE(table.Load("SYSTEM\\RULE.DAT", ReadDataFile));
    for (std::int32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(table[i].kind1, roles[i].kind1);
        EXPECT_EQ(table[i].kind2, roles[i].kind2);
        EXPECT_EQ(table[i].kind3, roles[i].kind3);
        EXPECT_EQ(table[i].points, roles[i].points);
        EXPECT_EQ(table[i].nameIndex, roles[i].nameIndex);
    }
    // A missing file loads nothing.
    EXPECT_FALSE(table.Load("SYSTEM\\NONE.DAT", ReadDataFile));
}

}  // namespace
