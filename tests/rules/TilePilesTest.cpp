/*
 * Checks how the tile piles build, shuffle, draw, discard, claim and sort, mostly by replaying the
 * random number generator. That generator is state shared by the whole program, so a test seeds it
 * right before the call it measures, and any extra or missing Random() call in the piles shifts
 * the expected results. Lists are filled directly with FillList, which skips dealing and puts each
 * test in an exact position. Draw odds are measured by repeating one position under many seeds,
 * which keeps the counts reproducible.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <utility>

#include "platform/Random.h"
#include "rules/TilePiles.h"
#include "tests/rules/RulesTestSupport.h"

namespace {

// The value Random() gives after `calls` calls from `seed`.
int RandomAfter(unsigned seed, long calls) {
    // Zero calls gives the first value after seeding. The generator is left advanced, so callers
    // seed again before running the piles.
    SeedRandom(seed);
    for (long i = 0; i < calls; ++i)
        Random();
    return Random();
}

TEST(TilePiles, NewRoundBuildsTheOrderedWallThenShufflesIt) {
    // The wall is built 0 x9 ... 8 x9, 9 and shuffled by exchanges at two random places.
    std::vector<int> expected;
    for (int kind = 0; kind < 9; ++kind)
        expected.insert(expected.end(), 9, kind);
    expected.push_back(WildKind);
    // Both shuffles start from the same seed, so the walls agree only if NewRound draws the same
    // numbers in the same order.
    SeedRandom(77);
    for (int n = 0; n < 561 * 81; ++n) {
        // Two separate statements fix which place is drawn first. An exchange of a place with
        // itself changes nothing but still uses up two numbers.
        int a = Random() % 82;
        int b = Random() % 82;
        std::swap(expected[a], expected[b]);
    }

    TilePiles piles;
    // Leftover tiles, to show that a new round empties the other lists too.
    FillList(piles.playerHand, {1, 2});
    FillList(piles.opponentDiscards, {3});
    SeedRandom(77);
    // These ticks are a multiple of 800, which gives the short shuffle of 561 * 81 = 45441
    // exchanges replayed above.
    EXPECT_EQ(piles.NewRound(800 * 10000), 1);
    EXPECT_EQ(KindsOf(piles.wall), expected);
    EXPECT_TRUE(piles.playerHand.Empty());
    EXPECT_TRUE(piles.opponentDiscards.Empty());
    for (const Tile& tile : piles.wall) {
        EXPECT_EQ(tile.meld, FreeMeld);
        EXPECT_EQ(tile.reachMark | tile.taken, 0);
    }
}

TEST(TilePiles, ShuffleLengthFollowsTheMillisecond) {
    // The exchanges number (561 + ticks mod 800) * 81: remainder 0 gives 45441 and remainder 400
    // gives 961 * 81 = 77841. For example, 10000 = 12 * 800 + 400 gives the long one.
    struct Case {
        std::uint64_t ticks;
        long attempts;
    };
    // Ticks are whole milliseconds, so ticks mod 800 is 0 (even) or 400 (odd millisecond).
    for (Case c : {Case{0, 45441}, Case{10000, 77841}, Case{20000, 45441},
                   Case{132000000000000000ull + 30000, 77841}, Case{400, 77841}}) {
        SCOPED_TRACE(c.ticks);
        // Each exchange uses two numbers, so the next value after NewRound shows how long the
        // shuffle was. It also shows that nothing else in NewRound draws from the generator.
        int next = RandomAfter(5, 2 * c.attempts);
        TilePiles piles;
        SeedRandom(5);
        piles.NewRound(c.ticks);
        EXPECT_EQ(Random(), next);
    }
}

TEST(TilePiles, AFixedSeedStandsInForTheClockAsTheShufflesMillisecond) {
    // An even seed shuffles as an even millisecond would, an odd one as an odd one, every round.
    // (Seeds of both kinds in turn: the clock cannot match them all by chance.)
    for (unsigned seed : {4u, 7u, 10u, 13u, 16u, 19u, 22u, 25u}) {
        SCOPED_TRACE(seed);
        TilePiles fromClock;
        SeedRandom(seed);
        // Seed 7 becomes 70000 ticks, remainder 400, an odd millisecond; seed 4 becomes 40000,
        // remainder 0.
        fromClock.NewRound(std::uint64_t(seed) * 10000);
        FixRandomSeed(seed);
        TilePiles fromSeed;
        fromSeed.NewRound();
        // The fixed seed outlives the piles, so it is released before the next pass and before
        // other tests run.
        ReleaseFixedSeed();
        EXPECT_EQ(KindsOf(fromSeed.wall), KindsOf(fromClock.wall));
    }
    unsigned seed = 0;
    EXPECT_FALSE(FixedRandomSeed(seed)) << "released, the clock stands for itself again";
}

TEST(TilePiles, LocalTicksCountsWholeMillisecondsOfLocalTime) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // Ticks count from the start of 1601, which lies 11644473600 seconds before the Unix epoch.
    // The zone offset turns UTC into local time.
    std::int64_t expectedSeconds = now + local.tm_gmtoff + 11644473600;
    std::uint64_t ticks = TilePiles::LocalTicks();
    EXPECT_EQ(ticks % 10000, 0u);
    EXPECT_TRUE(ticks % 800 == 0 || ticks % 800 == 400);
    // A tick is 100 nanoseconds, so 10000000 make a second. The tolerance of two seconds below
    // covers the dropped fraction and the time between the two clock readings.
    std::int64_t seconds = static_cast<std::int64_t>(ticks / 10000000);
    EXPECT_NEAR(static_cast<double>(seconds), static_cast<double>(expectedSeconds), 2.0);
}

// Draws `tries` times from the same start, each with its own seed; returns the drawn kinds.
template <typename Draw>
std::vector<int> DrawnKinds(const std::vector<int>& hand, const std::vector<int>& wall,
                            bool forPlayer, Draw draw, int tries = 400) {
    std::vector<int> kinds;
    for (int seed = 1; seed <= tries; ++seed) {
        // Fresh piles for each seed keep one draw from affecting the next. The result for a seed
        // stands at index seed - 1.
        TilePiles piles;
        TileList& own = forPlayer ? piles.playerHand : piles.opponentHand;
        FillList(own, hand);
        FillList(piles.wall, wall);
        SeedRandom(seed);
        EXPECT_TRUE(draw(piles));
        EXPECT_EQ(own.Count(), static_cast<std::int32_t>(hand.size()) + 1);
        EXPECT_EQ(piles.wall.Count(), static_cast<std::int32_t>(wall.size()) - 1);
        // A drawn tile is appended to the hand, so the last one is the one just drawn.
        kinds.push_back(own.Last().kind);
    }
    return kinds;
}

int CountOf(const std::vector<int>& kinds, int kind) {
    return static_cast<int>(std::count(kinds.begin(), kinds.end(), kind));
}

TEST(TilePiles, PlayerDrawIsHelpedTowardsKindsInTheHand) {
    auto draw = [](TilePiles& piles) { return piles.DrawForPlayer(); };
    // About one draw in five fetches the 5 from deep in the wall.
    std::vector<int> helped = DrawnKinds({5}, {1, 2, 3, 5, 4}, true, draw);
    // Only the top tile, 1, or the matching 5 may come; the 2, 3 and 4 never do.
    EXPECT_EQ(CountOf(helped, 1) + CountOf(helped, 5), 400);
    EXPECT_GT(CountOf(helped, 5), 40);
    EXPECT_LT(CountOf(helped, 5), 120);
    // The generator is fixed, so the count is exact; seed 25 opens with 20 (not helped) and
    // seed 86 with 19 (helped).
    EXPECT_EQ(CountOf(helped, 5), 79);
    // The first number after seeding, mod 100, decides on help: 19 is helped and 20 is not.
    ASSERT_EQ(RandomAfter(25, 0) % 100, 20);
    ASSERT_EQ(RandomAfter(86, 0) % 100, 19);
    EXPECT_EQ(helped[25 - 1], 1);
    EXPECT_EQ(helped[86 - 1], 5);
    // Never towards the wild tile, and the top tile when the kind is gone from the wall.
    EXPECT_EQ(CountOf(DrawnKinds({WildKind}, {1, 2, 3}, true, draw), 1), 400);
    EXPECT_EQ(CountOf(DrawnKinds({6}, {1, 2, 3}, true, draw), 1), 400);
}

TEST(TilePiles, OpponentDrawIsHinderedOnlyByTheSecondTile) {
    auto draw = [](TilePiles& piles) { return piles.DrawForOpponent(); };
    // The top 4 matches a pair in the hand, so it may be passed over for the 7 below it. The sum
    // of 400 holds either way; the count of 7s shows how often that happens.
    std::vector<int> hindered = DrawnKinds({4, 4, 0}, {4, 7, 4, 4}, false, draw);
    EXPECT_EQ(CountOf(hindered, 4) + CountOf(hindered, 7), 400);
    EXPECT_GT(CountOf(hindered, 7), 100);
    EXPECT_LT(CountOf(hindered, 7), 180);
    // One tile of the kind in hand is no reason to pass it over.
    EXPECT_EQ(CountOf(DrawnKinds({4, 0}, {4, 7}, false, draw), 4), 400);
    // Nor is a wall without a second tile.
    EXPECT_EQ(CountOf(DrawnKinds({4, 4}, {4}, false, draw), 4), 400);
}

TEST(TilePiles, DrawsFromAnEmptyWallFail) {
    TilePiles piles;
    FillList(piles.playerHand, {1});
    FillList(piles.opponentHand, {1, 1});
    // Many seeds, because the draws depend on chance and must fail whatever number comes up.
    for (int seed = 1; seed < 50; ++seed) {
        SeedRandom(seed);
        EXPECT_FALSE(piles.DrawForPlayer());
        EXPECT_FALSE(piles.DrawForOpponent());
    }
    EXPECT_EQ(piles.playerHand.Count(), 1);
    EXPECT_EQ(piles.opponentHand.Count(), 2);
}

TEST(TilePiles, DiscardsCarryTheReachMark) {
    TilePiles piles;
    FillList(piles.playerHand, {1, 2, 3});
    FillList(piles.opponentHand, {4, 5});
    // Set beforehand so that the check for 0 below proves the discard resets it.
    piles.playerHand[1].taken = 1;
    EXPECT_TRUE(piles.DiscardPlayer(1, 1));
    EXPECT_TRUE(piles.DiscardOpponent(0, 0));
    EXPECT_EQ(KindsOf(piles.playerHand), (std::vector<int>{1, 3}));
    ASSERT_EQ(piles.playerDiscards.Count(), 1);
    EXPECT_EQ(piles.playerDiscards[0].kind, 2);
    EXPECT_EQ(piles.playerDiscards[0].reachMark, 1);
    EXPECT_EQ(piles.playerDiscards[0].taken, 0);
    EXPECT_EQ(piles.opponentDiscards[0].reachMark, 0);
    // Two tiles remain, so 2 is the first index past the end. A refused discard must leave both
    // lists as they were.
    for (int index : {-1, 2, 100}) {
        EXPECT_FALSE(piles.DiscardPlayer(index, 0));
        EXPECT_EQ(piles.playerHand.Count(), 2);
        EXPECT_EQ(piles.playerDiscards.Count(), 1);
    }
}

TEST(TilePiles, ADiscardMarkedTakenCannotBeTakenAgain) {
    TilePiles piles;
    EXPECT_FALSE(piles.PlayerTakesOpponentDiscard(true));
    FillList(piles.opponentDiscards, {2, 6});
    FillList(piles.playerDiscards, {3});
    // Without the mark (a win on the discard) it stays claimable.
    EXPECT_TRUE(piles.PlayerTakesOpponentDiscard(false));
    // The unmarked claim before already added a 6, and this one adds another, hence two 6s in the
    // hand. The discard itself stays in its pile and is only flagged.
    EXPECT_TRUE(piles.PlayerTakesOpponentDiscard(true));
    EXPECT_FALSE(piles.PlayerTakesOpponentDiscard(true));
    EXPECT_FALSE(piles.PlayerTakesOpponentDiscard(false));
    EXPECT_EQ(KindsOf(piles.playerHand), (std::vector<int>{6, 6}));
    EXPECT_EQ(piles.playerHand[1].taken, 1);
    EXPECT_EQ(piles.opponentDiscards.Count(), 2);
    EXPECT_EQ(piles.opponentDiscards[1].taken, 1);

    EXPECT_TRUE(piles.OpponentTakesPlayerDiscard(true));
    EXPECT_FALSE(piles.OpponentTakesPlayerDiscard(true));
    EXPECT_EQ(KindsOf(piles.opponentHand), std::vector<int>{3});
}

TEST(TilePiles, SortPutsPonGroupsFirstThenFreeTilesByKind) {
    struct Case {
        std::vector<int> kinds;
        std::vector<int> melds;
    };
    // The same eight tiles in three orders, so one expected result serves all. The group of 5s
    // must precede the free 1s although its kind is higher.
    const Case cases[] = {
        {{5, 5, 5, 7, 1, 9, 1, 3}, {0, 0, 0}},
        {{7, 1, 9, 1, 3, 5, 5, 5}, {-1, -1, -1, -1, -1, 0, 0, 0}},
        {{7, 5, 1, 5, 9, 1, 5, 3}, {-1, 0, -1, 0, -1, -1, 0, -1}},
    };
    for (const Case& c : cases) {
        TilePiles piles;
        FillList(piles.playerHand, c.kinds, c.melds);
        EXPECT_EQ(piles.SortList(TilePiles::PlayerHand), 1);
        EXPECT_EQ(KindsOf(piles.playerHand), (std::vector<int>{5, 5, 5, 1, 1, 3, 7, 9}));
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(piles.playerHand[i].meld, i < 3 ? 0 : FreeMeld);
    }

    TilePiles piles;
    // Two groups of the same kind, interleaved: the kinds alone could not show whether they were
    // separated, so the group numbers are compared as well.
    FillList(piles.opponentHand, {8, 2, 2, 0, 2, 2, 2, 2, 4}, {-1, 1, 1, -1, 0, 0, 1, 0, -1});
    piles.SortList(TilePiles::OpponentHand);
    std::vector<int> melds;
    for (const Tile& tile : piles.opponentHand)
        melds.push_back(tile.meld);
    EXPECT_EQ(melds, (std::vector<int>{0, 0, 0, 1, 1, 1, -1, -1, -1}));
    EXPECT_EQ(KindsOf(piles.opponentHand), (std::vector<int>{2, 2, 2, 2, 2, 2, 0, 4, 8}));
}

TEST(TilePiles, SortIgnoresUnknownListNumbers) {
    TilePiles piles;
    FillList(piles.wall, {3, 1, 2});
    // An unknown number still returns 1, so only the untouched wall shows that nothing was sorted.
    for (int which : {-1, 5, 1000}) {
        EXPECT_EQ(piles.SortList(which), 1);
        EXPECT_EQ(KindsOf(piles.wall), (std::vector<int>{3, 1, 2}));
    }
    piles.SortList(TilePiles::Wall);
    EXPECT_EQ(KindsOf(piles.wall), (std::vector<int>{1, 2, 3}));
}

TEST(TileList, MoveToOutsideTheListChangesNothing) {
    TileList from, to;
    FillList(from, {1, 2});
    for (int index : {-1, 2})
        EXPECT_FALSE(from.MoveTo(index, to, 1, 1));
    EXPECT_EQ(from.Count(), 2);
    EXPECT_TRUE(to.Empty());
    EXPECT_TRUE(from.MoveTo(0, to, 1, 1));
    EXPECT_EQ(KindsOf(from), std::vector<int>{2});
    EXPECT_EQ(to[0].kind, 1);
    EXPECT_EQ(to[0].reachMark + to[0].taken, 2);
    // One tile is left, so index 1 is already outside the list.
    EXPECT_FALSE(from.EraseAt(1));
    EXPECT_TRUE(from.EraseAt(0));
    EXPECT_TRUE(from.Empty());
}

}  // namespace
