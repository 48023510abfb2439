// Whole rounds played with the tile piles and the evaluator alone, checking after every move
// that no tile is lost or doubled and that every hand the evaluator calls a win is one.

#include <gtest/gtest.h>

#include <map>

#include "platform/Random.h"
#include "rules/HandEvaluator.h"
#include "rules/TilePiles.h"
#include "tests/rules/RulesTestSupport.h"

namespace {

// Three triples of one kind each, the wild tile completing at most one pair: counted
// directly, without the evaluator's greedy search.
bool IsThreeTriples(const TileList& hand) {
    if (hand.Count() != 9)
        return false;
    int counts[10] = {};
    for (const Tile& tile : hand)
        counts[tile.kind] += 1;
    int pairs = 0;
    for (int k = 0; k < 9; ++k) {
        // One tile over, as with 1, 4 or 7 of a kind, would need two more, and there is only one
        // wild tile.
        if (counts[k] % 3 == 1)
            return false;
        if (counts[k] % 3 == 2)
            pairs += 1;
    }
    // Without the wild tile no pair may be left over, with it exactly one. Six 0s, two 8s and the
    // wild tile give one pair and one wild, a win; a wild tile with no pair to fill cannot occur
    // among nine tiles that passed the loop.
    return pairs == counts[WildKind];
}

// Replaces the evaluator's hand with a copy of `list`, group numbers included. `skip` leaves out
// one tile, to ask about the hand as it would be after that discard; -1 leaves out none.
void LoadList(HandEvaluator& evaluator, const TileList& list, int skip = -1) {
    evaluator.ClearHand();
    for (int i = 0; i < list.Count(); ++i) {
        if (i != skip) {
            ASSERT_TRUE(evaluator.AddTile(list[i].kind, list[i].meld));
        }
    }
}

// Summed over all rounds. `wins` includes the `discardWins`, and each round adds to either `wins`
// or `exhausted`.
struct Stats {
    int rounds = 0;
    int wins = 0;
    int discardWins = 0;
    int pons = 0;
    int reaches = 0;
    int exhausted = 0;
};

// Plays a single round: Play does not reset the turn, pon and reach fields, so each round needs a
// new object. The evaluator is shared and must outlive it. Its hand is only scratch space,
// overwritten by each LoadList, also from within Check.
class Round {
  public:
    Round(HandEvaluator& evaluator, int level) : evaluator(evaluator), level(level) {}

    // Plays one round; `claimed` is the kind of a discard won on, still in its row as well.
    void Play(std::uint64_t ticks, bool playerStarts, Stats& stats) {
        piles.NewRound(ticks);
        // Deals eight tiles to each side in turn. The starting side gets the even values of n and
        // so the first tile, at 16.
        for (int n = 16; n >= 1; --n) {
            bool player = (n % 2 == 0) == playerStarts;
            ASSERT_TRUE(player ? piles.DrawForPlayer() : piles.DrawForOpponent());
        }
        piles.SortList(TilePiles::PlayerHand);
        piles.SortList(TilePiles::OpponentHand);
        ASSERT_NO_FATAL_FAILURE(Check());
        bool playerTurn = playerStarts;
        stats.rounds += 1;
        while (!over) {
            if (playerTurn) {
                // A failed assertion inside a turn returns before `over` is set; without leaving
                // here, the loop could run on with a broken state.
                ASSERT_NO_FATAL_FAILURE(PlayerTurn(stats));
            } else {
                ASSERT_NO_FATAL_FAILURE(OpponentTurn(stats));
            }
            playerTurn = !playerTurn;
        }
    }

  private:
    // Every tile once: the wall, both hands, and the discard rows less the claimed tiles.
    void Check() {
        std::map<int, int> counts;
        for (const TileList* list : {&piles.wall, &piles.playerHand, &piles.opponentHand}) {
            for (const Tile& tile : *list)
                counts[tile.kind] += 1;
        }
        for (const TileList* row : {&piles.playerDiscards, &piles.opponentDiscards}) {
            for (const Tile& tile : *row) {
                // A discard claimed for a pon stays in its row with `taken` set and also sits in a
                // hand, so it is counted there only.
                if (tile.taken == 0)
                    counts[tile.kind] += 1;
            }
        }
        // A tile won on is in the winner's hand and still in the row, not marked as taken, so one
        // of the two is subtracted.
        if (claimedKind >= 0)
            counts[claimedKind] -= 1;
        // Nine kinds of nine tiles and one wild tile make 82.
        for (int k = 0; k < 9; ++k)
            ASSERT_EQ(counts[k], 9) << "kind " << k;
        ASSERT_EQ(counts[WildKind], 1);
        for (const TileList* hand : {&piles.playerHand, &piles.opponentHand}) {
            // A hand has nine tiles between a draw or claim and the discard, otherwise eight.
            ASSERT_GE(hand->Count(), 8);
            ASSERT_LE(hand->Count(), 9);
            std::map<int, std::vector<int>> groups;
            for (const Tile& tile : *hand) {
                if (tile.meld >= 0)
                    groups[tile.meld].push_back(tile.kind);
            }
            for (const auto& [meld, kinds] : groups) {
                ASSERT_EQ(kinds.size(), 3u) << "group " << meld;
                ASSERT_TRUE(kinds[0] == kinds[1] && kinds[1] == kinds[2]) << "group " << meld;
                ASSERT_NE(kinds[0], WildKind);
            }
            if (hand->Count() == 9) {
                LoadList(evaluator, *hand);
                // Compares the evaluator with the direct count on each full hand, so a missed win
                // fails just like a false one.
                ASSERT_EQ(evaluator.IsWinningHand(), IsThreeTriples(*hand));
            }
        }
    }

    void Win(const TileList& hand, bool reach, bool selfDrawn, Stats& stats) {
        ASSERT_TRUE(IsThreeTriples(hand));
        LoadList(evaluator, hand);
        ScoreLineList lines;
        ASSERT_TRUE(evaluator.ScoreWin(reach, selfDrawn, lines));
        int base = 0;
        for (int kind : evaluator.triples)
            base += evaluator.kindValue[kind];
        ASSERT_EQ(lines[0].points, base);
        // The flags count as 0 or 1: reach, a self-drawn tile and two matched roles give 1 + 1 + 1
        // + 2 = 5 lines.
        ASSERT_EQ(lines.Count(), 1 + reach + selfDrawn + evaluator.matchedRoles.Count());
        stats.wins += 1;
        over = true;
    }

    // Claims the discard just taken into a pon group, as the game does.
    void MakePonGroup(TileList& hand, int& pons, int which, Stats& stats) {
        // Works only before the hand is sorted, while the claimed tile is still last.
        int kind = hand.Last().kind;
        int given = 0;
        for (Tile& tile : hand) {
            // Binds three tiles at most; a fourth of the kind stays free. `pons` serves as the
            // group number before it is raised, so a side's first group is 0.
            if (given < 3 && tile.meld == FreeMeld && tile.kind == kind) {
                tile.meld = pons;
                given += 1;
            }
        }
        ASSERT_EQ(given, 3);
        pons += 1;
        piles.SortList(which);
        stats.pons += 1;
    }

    // Tries a win on the other side's last discard; true when the round ended with it.
    bool WinOnDiscard(TileList& hand, TileList& row, bool mine, bool reach, Stats& stats) {
        if (row.Empty() || row.Last().kind == WildKind)
            return false;
        LoadList(evaluator, hand);
        // The discard is tried in the evaluator only; the piles change once the hand is known to
        // win.
        evaluator.AddTile(row.Last().kind, FreeMeld);
        if (!evaluator.IsWinningHand())
            return false;
        bool taken = mine ? piles.PlayerTakesOpponentDiscard(false)
                          : piles.OpponentTakesPlayerDiscard(false);
        EXPECT_TRUE(taken);
        // Set before Check, which would otherwise count the claimed tile twice.
        claimedKind = row.Last().kind;
        Check();
        Win(hand, reach, false, stats);
        stats.discardWins += 1;
        return true;
    }

    // Ends the round when its draws are used up.
    bool RanOut(Stats& stats) {
        if (turnsLeft >= 1)
            return false;
        stats.exhausted += 1;
        over = true;
        return true;
    }

    // Declares reach when `allowed` and the hand is ready without the tile at `index`.
    int ReachMark(const TileList& hand, int index, bool allowed, bool& reach, Stats& stats) {
        // Returns 1 only on the turn that declares reach. Later discards get 0 because `reach` is
        // already set, so a side marks at most one discard.
        if (!allowed || reach)
            return 0;
        LoadList(evaluator, hand, index);
        if (!evaluator.IsReadyAfterDiscard())
            return 0;
        reach = true;
        stats.reaches += 1;
        return 1;
    }

    void PlayerTurn(Stats& stats) {
        if (RanOut(stats))
            return;
        if (WinOnDiscard(piles.playerHand, piles.opponentDiscards, true, playerReach, stats))
            return;
        bool ponned = false;
        const TileList& row = piles.opponentDiscards;
        if (!playerReach && playerPons < 2 && !row.Empty() && row.Last().taken == 0) {
            LoadList(evaluator, piles.playerHand);
            if (evaluator.CanPlayerPon(row.Last().kind)) {
                ASSERT_TRUE(piles.PlayerTakesOpponentDiscard(true));
                MakePonGroup(piles.playerHand, playerPons, TilePiles::PlayerHand, stats);
                ponned = true;
            }
        }
        if (!ponned) {
            // Only draws use up turns; a pon takes the place of the draw.
            turnsLeft -= 1;
            ASSERT_TRUE(piles.DrawForPlayer());
        }
        ASSERT_NO_FATAL_FAILURE(Check());
        // Loaded again because Check has used the evaluator in the meantime.
        LoadList(evaluator, piles.playerHand);
        // A win with the claimed tile was already tried in WinOnDiscard, so only a drawn tile is
        // looked at here.
        if (!ponned && evaluator.IsWinningHand()) {
            Win(piles.playerHand, playerReach, true, stats);
            return;
        }
        // The player's policy: after reach the drawn tile, otherwise a random free tile.
        int index = 8;
        // The hand is still unsorted, so index 8 is the tile just drawn. The loop below ends
        // because two groups bind at most six of the nine tiles. It may pick the wild tile, which
        // WinOnDiscard then refuses to claim.
        if (!playerReach) {
            do {
                index = Random() % 9;
            } while (piles.playerHand[index].meld != FreeMeld);
        }
        int reachMark =
            ReachMark(piles.playerHand, index, playerPons == 0 && !ponned, playerReach, stats);
        ASSERT_TRUE(piles.DiscardPlayer(index, reachMark));
        piles.SortList(TilePiles::PlayerHand);
        ASSERT_NO_FATAL_FAILURE(Check());
    }

    void OpponentTurn(Stats& stats) {
        if (RanOut(stats))
            return;
        if (WinOnDiscard(piles.opponentHand, piles.playerDiscards, false, opponentReach, stats)) {
            return;
        }
        bool ponned = false;
        const TileList& row = piles.playerDiscards;
        // The opponent claims only late in the round, earlier at higher levels: below 5 turns left
        // at level 0, below 20 at level 3.
        if (!row.Empty() && turnsLeft < (level + 1) * 5) {
            LoadList(evaluator, piles.opponentHand);
            if (evaluator.CanOpponentPon(row.Last().kind) &&
                piles.OpponentTakesPlayerDiscard(true)) {
                MakePonGroup(piles.opponentHand, opponentPons, TilePiles::OpponentHand, stats);
                ponned = true;
            }
        }
        if (!ponned) {
            ASSERT_TRUE(piles.DrawForOpponent());
            turnsLeft -= 1;
        }
        ASSERT_NO_FATAL_FAILURE(Check());
        LoadList(evaluator, piles.opponentHand);
        if (evaluator.IsWinningHand()) {
            Win(piles.opponentHand, opponentReach, true, stats);
            return;
        }
        // The last tile goes after reach, when it is the drawn one, and also when ChooseDiscard
        // finds nothing to throw.
        int index = 8;
        int reachMark = 0;
        if (!opponentReach) {
            if (evaluator.ChooseDiscard(level)) {
                // The choice is an index into the hand as loaded above, so the pile must not be
                // sorted before the discard. It is read before ReachMark, which loads the
                // evaluator anew.
                index = evaluator.discardChoice;
                const Tile& chosen = piles.opponentHand[index];
                ASSERT_NE(chosen.kind, WildKind);
                ASSERT_EQ(chosen.meld, FreeMeld);
            }
            reachMark =
                ReachMark(piles.opponentHand, index, opponentPons == 0, opponentReach, stats);
        }
        ASSERT_TRUE(piles.DiscardOpponent(index, reachMark));
        piles.SortList(TilePiles::OpponentHand);
        ASSERT_NO_FATAL_FAILURE(Check());
        // Ends the round at once when the opponent made the last draw, so the player gets no turn
        // to claim this discard.
        RanOut(stats);
    }

    HandEvaluator& evaluator;
    int level;
    TilePiles piles;
    // Draws left for both sides together.
    int turnsLeft = 30;
    int playerPons = 0;
    int opponentPons = 0;
    bool playerReach = false;
    bool opponentReach = false;
    // Stays -1 until a side wins on a discard.
    int claimedKind = -1;
    bool over = false;
};

TEST(RoundSimulation, WholeRoundsKeepEveryTileAccountedFor) {
    HandEvaluator evaluator;
    LoadRoles(evaluator, DefaultRoles());
    Stats stats;
    for (int game = 0; game < 400; ++game) {
        SCOPED_TRACE(game);
        // A fixed seed per game makes a failing round repeatable from the game number in the
        // trace.
        SeedRandom(1000 + game);
        Round round(evaluator, game % 4);
        // Both shuffle lengths, both dealers.
        ASSERT_NO_FATAL_FAILURE(round.Play((game % 3) * 10000, game % 2 == 0, stats));
    }
    EXPECT_EQ(stats.rounds, 400);
    // Each round must end in exactly one of the two ways.
    EXPECT_EQ(stats.wins + stats.exhausted, 400);
    // The rounds went down every road worth checking.
    EXPECT_GT(stats.wins, 40);
    EXPECT_GT(stats.discardWins, 5);
    EXPECT_GT(stats.pons, 40);
    EXPECT_GT(stats.reaches, 40);
    EXPECT_GT(stats.exhausted, 10);
}

}  // namespace
