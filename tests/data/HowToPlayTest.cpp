// The how-to-play texts hold the tables the default data set's own role table makes, and the
// panels its story ends with, so the README and the manual page cannot drift from what the game
// scores and says.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "tools/mkdata/HowToPlay.h"

namespace {

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(HowToPlay, TheTextsHoldTheTablesOfTheDataSet) {
    std::vector<RoleRecord> roles;
    ASSERT_TRUE(ReadGameRoles(DATA_GAME_DIR_JA, roles));
    auto blocks = HowToPlayBlocks(roles);
    const struct {
        const char* file;
        std::vector<std::string> names;
    } texts[] = {
        {"README.md", {"kinds-en", "roles-en", "kinds-ja", "roles-ja", "panels-en", "panels-ja"}},
        {"packaging/tilegame.6", {"kinds-man", "roles-man"}},
    };
    for (const auto& text : texts) {
        std::string written = ReadText(std::string(TILEGAME_SOURCE_DIR) + "/" + text.file);
        for (const std::string& name : text.names) {
            SCOPED_TRACE(std::string(text.file) + ", " + name);
            std::string block;
            ASSERT_TRUE(HowToPlayBlockIn(written, name, block)) << "no markers";
            EXPECT_EQ(block, blocks[name])
                << "the table differs from the data set's; rewrite it with\n"
                   "  build/tools/mkdata/howto_tables build/game README.md packaging/tilegame.6";
        }
    }
    // Every role of the file is a row of the tables.
    const std::string& english = blocks["roles-en"];
    EXPECT_EQ(std::count(english.begin(), english.end(), '\n'),
              static_cast<std::ptrdiff_t>(roles.size() + 2));
}

}  // namespace
