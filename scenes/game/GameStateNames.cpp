/*
 * Turns a state number into its name by using the number as an index into a table. The assertion
 * stops the build when the table and the states differ in count, but two swapped names would pass,
 * so their order must be kept by hand.
 */
#include "scenes/game/GameState.h"

#include <iterator>

namespace {

constexpr const char* Names[] = {
    "FadeIn",
    "StandIntro",
    "NameFrames",
    "StartBanner",
    "DiceChoice",
    "DiceRoll",
    "DiceShow",
    "DealerBanner",
    "CommandFrame",
    "StageMessage",
    "Deal",
    "DealDone",
    "SortPause",
    "PlayerDraw",
    "PlayerPon",
    "PlayerDrawPause",
    "PlayerDiscard",
    "PlayerReach",
    "PlayerDiscardMove",
    "PlayerWinOnDiscard",
    "PlayerSelfDrawnWin",
    "PlayerWinPause",
    "OpponentTurn",
    "OpponentPon",
    "OpponentDrawPause",
    "OpponentThink",
    "OpponentDecide",
    "OpponentReach",
    "OpponentDiscardMove",
    "OpponentWinOnDiscard",
    "OpponentSelfDrawnWin",
    "OpponentWinPause",
    "ItemEffect",
    "RoundEnd",
    "ScoreOpen",
    "ScoreCount",
    "ScoreWait",
    "ScoreClose",
    "MatchLost",
    "MatchWon",
};
// One name for each state, in the states' order.
static_assert(std::size(Names) == GameState::Count);

}  // namespace

const char* GameStateName(std::int32_t state) {
    // The test comes before the lookup: 39 still reads MatchWon, 40 does not reach the table.
    if (state < 0 || state >= GameState::Count)
        return "?";
    return Names[state];
}
