// Whole matches played at random through the real input path, checked after every frame.
#include <cstdlib>

#include "tests/game/Autoplayer.h"

namespace {

class AutoplayTest : public testing::TestWithParam<int> {
  protected:
    GameFolder folder;
};

// Matches per level; TILEGAME_AUTOPLAY_MATCHES raises it for a longer run.
int MatchesPerLevel() {
    const char* wanted = std::getenv("TILEGAME_AUTOPLAY_MATCHES");
    return wanted ? std::atoi(wanted) : 60;
}

TEST_P(AutoplayTest, EveryMatchEndsAndKeepsTheRules) {
    int level = GetParam();
    Autoplayer player(1000u + unsigned(level));
    int wins = 0;
    for (int match = 0; match < MatchesPerLevel(); ++match) {
        MatchResult result = player.PlayMatch(level, match % 2);
        ASSERT_TRUE(result.faults.empty()) << "match " << match << ": " << result.faults[0];
        ASSERT_TRUE(result.ended);
        EXPECT_GE(result.rounds, 1);
        wins += result.playerWon;
    }
    RecordProperty("playerWins", wins);
}

INSTANTIATE_TEST_SUITE_P(Levels, AutoplayTest, testing::Values(0, 1, 2, 3));

}  // namespace
