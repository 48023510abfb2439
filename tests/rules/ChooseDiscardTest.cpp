#include <gtest/gtest.h>

#include "rules/HandEvaluator.h"
#include "tests/rules/RulesTestSupport.h"

namespace {

constexpr int W = WildKind;

int ChosenKind(HandEvaluator& evaluator) {
    return evaluator.hand[evaluator.discardChoice].kind;
}

TEST(ChooseDiscard, WithoutAPlanThrowsTheCheapestLoneTile) {
    struct Case {
        std::vector<int> kinds;
        std::vector<int> melds;
        int index;
    };
    const Case cases[] = {
        {{0, 0, 0, 2, 2, 3, 5, 7, 7}, {}, 5},                  // 3 (500) below 5 (1000)
        {{0, 0, 0, 2, 2, 1, 7, 5, 5}, {}, 5},                  // 1 and 7 both 300: the lower kind
        {{0, 0, 0, 5, 5, 5, 1, 1, 6}, {}, 8},                  // the only lone tile
        {{0, 0, 0, 5, 5, 5, 1, 1, W}, {}, 7},                  // no lone tile: last of the 1 pair
        {{2, 2, 2, 0, 0, 0, 8, 8, 8}, {0, 0, 0}, 8},           // the pon group of 2s is kept
        {{2, 2, 2, 4, 4, 4, 2, W, 5}, {0, 0, 0, 1, 1, 1}, 6},  // a free 2 beside a group of 2s
        // In a hand not sorted since its pon, still the last free tile, not a group's.
        {{2, 0, 0, 0, 5, 5, 2, 2, 2}, {-1, -1, -1, -1, -1, -1, 0, 0, 0}, 0},
    };
    HandEvaluator evaluator;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.kinds));
        LoadHand(evaluator, c.kinds, c.melds);
        ASSERT_TRUE(evaluator.ChooseDiscard(0));
        EXPECT_EQ(evaluator.discardChoice, c.index);
    }
    LoadHand(evaluator, {0, 0, 0, 2, 2, 3, 5, 7});
    EXPECT_FALSE(evaluator.ChooseDiscard(0));
    EXPECT_EQ(evaluator.discardChoice, -1);
}

TEST(ChooseDiscard, PlansTowardsARoleBelowTheLevelsCeiling) {
    // Without a plan the 7 goes (lone, 300); planning for the role (1, 7, any) keeps the 1s
    // and the 7 and throws the lone 3 instead. The role is worth 300 + 300 + points.
    // With a third kind 5 the role (1, 7, 5) is four tiles short: too far to plan for.
    const std::vector<int> hand = {0, 0, 0, 1, 1, 3, 5, 5, 7};
    struct Case {
        int points;
        int level;
        int kind;
        int third = -1;
    };
    const Case cases[] = {
        {600, 0, 7},  {599, 1, 3},  {600, 1, 7}, {600, 2, 3}, {1399, 2, 3}, {1400, 2, 7},
        {2399, 3, 3}, {2400, 3, 7}, {0, 4, 7},   {0, -1, 7},  {0, 3, 7, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "points " << c.points << " level " << c.level << " third " << c.third);
        HandEvaluator evaluator;
        LoadRoles(evaluator, {{1, 7, c.third, c.points, 0}});
        LoadHand(evaluator, hand);
        ASSERT_TRUE(evaluator.ChooseDiscard(c.level));
        EXPECT_EQ(ChosenKind(evaluator), c.kind);
    }
}

TEST(ChooseDiscard, TakesOnlyTheFirstAffordableCandidate) {
    HandEvaluator evaluator;
    // Sorted by missing tiles, the (1, 7, any) role comes first but is too dear at level 1;
    // the cheap (0, 2, 4) role after it is six tiles away, so no plan is made at all.
    LoadRoles(evaluator, {{0, 2, 4, -2000, 0}, {1, 7, -1, 1000, 1}});
    LoadHand(evaluator, {0, 0, 0, 1, 1, 3, 5, 5, 7});
    ASSERT_TRUE(evaluator.ListCandidates());
    ASSERT_EQ(evaluator.candidates.Count(), 2);
    EXPECT_EQ(evaluator.candidates[0].role, 1);
    EXPECT_EQ(evaluator.candidates[1].missing, 9 - 3 - 0 - 0);
    ASSERT_TRUE(evaluator.ChooseDiscard(1));
    EXPECT_EQ(ChosenKind(evaluator), 7);
    ASSERT_TRUE(evaluator.ChooseDiscard(2));
    EXPECT_EQ(ChosenKind(evaluator), 3);
}

TEST(ChooseDiscard, NeverThrowsTheWildTile) {
    HandEvaluator evaluator;
    // Every other tile is kept: two pon groups and the pair of the planned role.
    LoadRoles(evaluator, {{0, 5, 4, 0, 0}});
    LoadHand(evaluator, {0, 0, 0, 5, 5, 5, 4, 4, W}, {0, 0, 0, 1, 1, 1});
    EXPECT_FALSE(evaluator.ChooseDiscard(3));
    EXPECT_EQ(evaluator.discardChoice, -1);
    for (int level = 0; level <= 3; ++level) {
        LoadHand(evaluator, {0, 0, 0, 1, 1, 1, 2, 2, W});
        ASSERT_TRUE(evaluator.ChooseDiscard(level));
        EXPECT_NE(ChosenKind(evaluator), W);
    }
}

TEST(ListCandidates, EstimatesSortsAndFiltersByPonGroups) {
    HandEvaluator evaluator;
    LoadRoles(evaluator, {
                             {2, 2, 2, 100, 0},  // n(2) = 1: missing 8 - 1 - 1 = 6
                             {1, 3, -1, 50, 1},  // n(1) = 2: max(0, 6 - 2 - 1 - 1) = 2
                             {1, 3, 6, 10, 2},   // 9 - 2 - 1 - 1 - 1 = 4
                             {3, 6, 8, 0, 3},    // no kind twice: not listed
                             {4, 4, 4, 0, 4},    // no 4: not listed
                             {1, 6, -1, 0, 5},   // 6 - 2 - 1 - 1 = 2, but no pon group of 5s
                             {5, 1, -1, 7, 6},   // 6 - 3 - 2 - 1 = 0
                             {1, 1, 1, 0, 7},    // 8 - 2 - 1 = 5
                         });
    LoadHand(evaluator, {5, 5, 5, 1, 1, 2, 3, 6, W}, {0, 0, 0});
    ASSERT_TRUE(evaluator.ListCandidates());
    std::vector<std::vector<int>> got;
    for (const RoleCandidate& c : evaluator.candidates)
        got.push_back({c.role, c.score, c.missing});
    EXPECT_EQ(got, (std::vector<std::vector<int>>{{6, 1307, 0}}));

    // Without the pon group every listed role stays. The exchange sort is not stable: of the
    // two roles two tiles away, the later one in the table comes first.
    LoadHand(evaluator, {5, 5, 5, 1, 1, 2, 3, 6, W});
    ASSERT_TRUE(evaluator.ListCandidates());
    got.clear();
    for (const RoleCandidate& c : evaluator.candidates)
        got.push_back({c.role, c.score, c.missing});
    EXPECT_EQ(got,
              (std::vector<std::vector<int>>{
                  {6, 1307, 0}, {5, 900, 2}, {1, 850, 2}, {2, 1410, 4}, {7, 900, 5}, {0, 700, 6}}));
    LoadHand(evaluator, {5, 5, 5, 1, 1, 2, 3, 6});
    EXPECT_FALSE(evaluator.ListCandidates());
}

}  // namespace
