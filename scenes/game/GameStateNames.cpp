#include "scenes/game/GameState.h"

namespace {

constexpr const char* Names[GameState::Count] = {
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

}  // namespace

const char* GameStateName(std::int32_t state) {
    if (state < 0 || state >= GameState::Count)
        return "?";
    return Names[state];
}
