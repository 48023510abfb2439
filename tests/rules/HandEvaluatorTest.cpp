/*
 * Checks the hand evaluator on small written-out hands: which tiles it accepts, what counts as a
 * win or a ready hand, when each side may claim a pon, and which roles and score lines a win
 * brings. The tests mostly load a hand with LoadHand, optionally with pon group numbers, ask one
 * question and read the return value or the evaluator's own members. One evaluator serves many
 * hands in a row, so a result left over from an earlier hand would upset a later case.
 */
#include <gtest/gtest.h>

#include "rules/HandEvaluator.h"
#include "tests/rules/RulesTestSupport.h"

namespace {

constexpr int W = WildKind;

TEST(HandEvaluator, RefusesKindsOutsideTheTable) {
    HandEvaluator evaluator;
    EXPECT_FALSE(evaluator.AddTile(-1, FreeMeld));
    EXPECT_FALSE(evaluator.AddTile(10, FreeMeld));
    EXPECT_TRUE(evaluator.AddTile(W, FreeMeld));
    // Only the wild tile got in: a refused kind must not leave a tile behind. The wild tile may be
    // held, yet it can never be claimed as a pon.
    EXPECT_EQ(evaluator.hand.Count(), 1);
    EXPECT_FALSE(evaluator.CanPlayerPon(W));
    EXPECT_FALSE(evaluator.CanPlayerPon(-1));
    EXPECT_FALSE(evaluator.CanPlayerPon(10));
}

TEST(HandEvaluator, RecognisesWins) {
    struct Case {
        std::vector<int> kinds;
        bool wins;
        int base;
    };
    // The wild tile can complete one pair. In 2 2 3 3 3 6 6 6 W it joins the 2s, and the base is
    // the sum over the triples. Two triples may share a kind: six 0s and 8 8 W give 1000 + 1000 +
    // 500. Four 4s and four 5s leave two single tiles, too many for one wild tile. Eight or ten
    // tiles are never a win.
    const Case cases[] = {
        {{1, 1, 1, 4, 4, 4, 7, 7, 7}, true, 1400},
        {{2, 2, 3, 3, 3, 6, 6, 6, W}, true, 200 + 500 + 600},
        {{0, 0, 0, 0, 0, 0, 8, 8, W}, true, 2500},
        {{0, 0, 0, 0, 0, 0, 0, 0, W}, true, 3000},
        {{5, 5, 5, 5, 5, 5, 5, 5, 5}, true, 3000},
        {{4, 4, 4, 4, 5, 5, 5, 5, W}, false, 0},
        {{1, 1, 2, 2, 3, 3, 4, 4, W}, false, 0},
        {{1, 1, 1, 4, 4, 4, 7, 7, 8}, false, 0},
        {{1, 1, 1, 4, 4, 4, 7, 7}, false, 0},
        {{1, 1, 1, 4, 4, 4, 7, 7, 7, 7}, false, 0},
    };
    HandEvaluator evaluator;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.kinds));
        LoadHand(evaluator, c.kinds);
        EXPECT_EQ(evaluator.IsWinningHand(), c.wins);
        ScoreLineList lines;
        // Only a win is scored: a hand without three triples has no base value.
        ASSERT_EQ(evaluator.ScoreWin(false, false, lines), c.wins);
        if (c.wins) {
            // Neither bonus is asked for and no roles are loaded, so the base value stands alone.
            ASSERT_EQ(lines.Count(), 1);
            EXPECT_EQ(lines[0].label, BaseValueLine);
            EXPECT_EQ(lines[0].points, c.base);
        } else {
            EXPECT_EQ(lines.Count(), 0);
        }
    }
}

TEST(HandEvaluator, RecognisesReadyHandsAndReach) {
    struct Case {
        std::vector<int> kinds;
        bool ready;
    };
    // A hand of eight is ready when one more tile can complete it. In 1 1 1 2 2 3 3 W the wild
    // tile fills one pair and a drawn 2 or 3 the other; with a 4 in place of W, two tiles are
    // lacking. The last case is three full triples, but nine tiles are refused here.
    const Case eight[] = {
        {{1, 1, 1, 2, 2, 2, 3, 3}, true},     {{1, 1, 1, 2, 2, 2, 3, W}, true},
        {{1, 1, 1, 2, 2, 3, 3, W}, true},     {{1, 1, 1, 2, 2, 3, 3, 4}, false},
        {{1, 1, 1, 2, 3, 4, 5, W}, false},    {{1, 1, 2, 2, 3, 3, 4, W}, false},
        {{1, 1, 1, 2, 2, 2, 3, 3, 3}, false},
    };
    HandEvaluator evaluator;
    for (const Case& c : eight) {
        SCOPED_TRACE(testing::PrintToString(c.kinds));
        LoadHand(evaluator, c.kinds);
        EXPECT_EQ(evaluator.IsReadyAfterDiscard(), c.ready);
    }
    // Reach needs nine tiles of which one can go and leave a ready eight. From 1 1 1 2 2 2 3 5 W
    // the 5 goes and 3 W waits. A finished hand qualifies too: without one 3, the pair of 3s
    // waits.
    const Case nine[] = {
        {{1, 1, 1, 2, 2, 2, 3, 3, 3}, true},  {{1, 1, 1, 2, 2, 2, 3, 3, 8}, true},
        {{1, 1, 1, 2, 2, 2, 3, 5, 8}, false}, {{1, 1, 1, 2, 2, 2, 3, 5, W}, true},
        {{1, 1, 1, 2, 2, 3, 3, 5, W}, true},  {{1, 1, 1, 2, 3, 4, 5, 6, W}, false},
        {{1, 1, 2, 2, 3, 3, 4, 4, W}, false}, {{1, 1, 1, 2, 2, 2, 3, 3}, false},
    };
    for (const Case& c : nine) {
        SCOPED_TRACE(testing::PrintToString(c.kinds));
        LoadHand(evaluator, c.kinds);
        EXPECT_EQ(evaluator.CanDeclareReach(), c.ready);
    }
}

TEST(HandEvaluator, PlayerPonCountsOnlyFreeTiles) {
    HandEvaluator evaluator;
    // Three of the four 5s are bound in group 0, which leaves one free and no pair to claim with.
    // The fifth 5 in the next hand makes that pair.
    LoadHand(evaluator, {5, 5, 5, 5, 1, 2, 3, 4}, {0, 0, 0});
    EXPECT_FALSE(evaluator.CanPlayerPon(5));
    LoadHand(evaluator, {5, 5, 5, 5, 5, 1, 2, 3}, {0, 0, 0});
    EXPECT_TRUE(evaluator.CanPlayerPon(5));
    LoadHand(evaluator, {1, 1});  // any hand size
    EXPECT_TRUE(evaluator.CanPlayerPon(1));
}

TEST(HandEvaluator, OpponentPonNeedsAPairBesideItsTriples) {
    struct Case {
        std::vector<int> kinds;
        int kind;
        bool pon;
    };
    // No group numbers are given here, so the answer rests on the kinds alone: three 5s count as a
    // triple with nothing beside it, four leave a single tile, five leave the pair. The hand must
    // hold eight tiles, so a pair among nine is refused.
    const Case cases[] = {
        {{5, 5, 5, 1, 2, 3, 4, 6}, 5, false},    {{5, 5, 1, 2, 3, 4, 6, 7}, 5, true},
        {{5, 5, 5, 5, 5, 1, 2, 3}, 5, true},     {{5, 5, 5, 5, 1, 2, 3, 4}, 5, false},
        {{5, 5, 1, 2, 3, 4, 6, 7, 8}, 5, false}, {{W, 5, 1, 2, 3, 4, 6, 7}, W, false},
        {{5, 5, 1, 2, 3, 4, 6, 7}, 10, false},
    };
    HandEvaluator evaluator;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.kinds));
        LoadHand(evaluator, c.kinds);
        EXPECT_EQ(evaluator.CanOpponentPon(c.kind), c.pon);
    }
}

TEST(HandEvaluator, RolesCoverTheTriplesOneForOne) {
    HandEvaluator evaluator;
    LoadRoles(evaluator, {{3, 6, -1, 500, 0},
                          {3, 3, 6, 500, 1},
                          {0, 3, 6, 900, 2},
                          {6, 0, 3, 100, 3},
                          {0, 0, -1, 100, 4},
                          {2, 3, 6, 100, 5}});
    LoadHand(evaluator, {3, 3, 3, 6, 6, 6, 0, 0, 0});
    ASSERT_TRUE(evaluator.MatchRoles());
    std::vector<int> matched(evaluator.matchedRoles.begin(), evaluator.matchedRoles.end());
    // The numbers are positions in the role table. Order within a role does not matter, so (6, 0,
    // 3) fits, but each triple serves only one slot: (3, 3, 6) and (0, 0, any) would need two
    // triples of one kind.
    EXPECT_EQ(matched, (std::vector<int>{0, 2, 3}));

    // The wild tile's pair counts as a triple of its kind.
    LoadHand(evaluator, {0, 0, 0, 0, 0, 0, 3, 3, W});
    ASSERT_TRUE(evaluator.MatchRoles());
    matched.assign(evaluator.matchedRoles.begin(), evaluator.matchedRoles.end());
    EXPECT_EQ(matched, std::vector<int>{4});

    // Eight tiles do not make three triples, so there is nothing to match.
    LoadHand(evaluator, {0, 0, 0, 3, 3, 3, 6, 6});
    EXPECT_FALSE(evaluator.MatchRoles());
}

TEST(HandEvaluator, ScoreLinesComeInOrder) {
    HandEvaluator evaluator;
    LoadRoles(evaluator, {{4, 4, 4, 9999, 1}, {1, 7, -1, 800, 12}, {1, 4, 7, 250, 3}});
    LoadHand(evaluator, {1, 1, 1, 4, 4, 4, 7, 7, 7});
    ScoreLineList lines;
    ASSERT_TRUE(evaluator.ScoreWin(true, true, lines));
    std::vector<std::pair<int, int>> got;
    for (const ScoreLine& line : lines)
        got.emplace_back(line.label, line.points);
    // Base value, reach and self-drawn bonus come first, then the matched roles in table order,
    // labelled by name index: 12 before 3. The role of three 4s does not fit and adds no line.
    EXPECT_EQ(got, (std::vector<std::pair<int, int>>{{BaseValueLine, 1400},
                                                     {ReachBonusLine, 1000},
                                                     {SelfDrawnBonusLine, 1000},
                                                     {12, 800},
                                                     {3, 250}}));

    LoadHand(evaluator, {2, 2, 2, 3, 3, 3, 6, 6, W});
    ASSERT_TRUE(evaluator.ScoreWin(false, true, lines));
    // The list still held five lines from the win before; a count of two shows that ScoreWin
    // starts it afresh.
    ASSERT_EQ(lines.Count(), 2);
    EXPECT_EQ(lines[0].points, 200 + 500 + 600);
    EXPECT_EQ(lines[1].label, SelfDrawnBonusLine);
}

}  // namespace
