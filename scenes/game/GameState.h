#pragma once
// The states of the match's flow, one step of the scene's Update each. The drawing selects on
// the same numbers, so they must not be renumbered.

#include <cstdint>

namespace GameState {
enum : std::int32_t {
    FadeIn = 0,
    StandIntro = 1,
    NameFrames = 2,
    StartBanner = 3,
    DiceChoice = 4,
    DiceRoll = 5,
    DiceShow = 6,
    DealerBanner = 7,
    CommandFrame = 8,
    StageMessage = 9,
    Deal = 10,
    DealDone = 11,
    SortPause = 12,
    PlayerDraw = 13,
    PlayerPon = 14,
    PlayerDrawPause = 15,
    PlayerDiscard = 16,
    PlayerReach = 17,
    PlayerDiscardMove = 18,
    PlayerWinOnDiscard = 19,
    PlayerSelfDrawnWin = 20,
    PlayerWinPause = 21,
    OpponentTurn = 22,
    OpponentPon = 23,
    OpponentDrawPause = 24,
    OpponentThink = 25,
    OpponentDecide = 26,
    OpponentReach = 27,
    OpponentDiscardMove = 28,
    OpponentWinOnDiscard = 29,
    OpponentSelfDrawnWin = 30,
    OpponentWinPause = 31,
    ItemEffect = 32,
    RoundEnd = 33,
    ScoreOpen = 34,
    ScoreCount = 35,
    ScoreWait = 36,
    ScoreClose = 37,
    MatchLost = 38,
    MatchWon = 39,
};
constexpr std::int32_t Count = 40;
}  // namespace GameState

// The state's name ("PlayerDiscard"), or "?" for a value outside 0 to 39.
const char* GameStateName(std::int32_t state);

// The face shown for each rolled die index 0 to 5.
constexpr std::int32_t DieFaces[6] = {1, 5, 6, 3, 2, 4};
