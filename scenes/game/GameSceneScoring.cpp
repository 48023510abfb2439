// The end of a round and of the match: the pause after a win, the exhausted round, the score
// panel revealing its lines, the settling click, and the hand-over to the next scene.
#include <cstdint>
#include <limits>

#include "app/App.h"
#include "scenes/EndingSceneFactory.h"
#include "scenes/game/GameScene.h"
#include "scenes/game/GameSceneFactory.h"
#include "scenes/game/GameSceneHelpers.h"

namespace {

// Frames between two revealed lines. The timer runs from 30 down to 0 without an effect and acts
// at -1, so a line appears on every 31st step.
constexpr std::int32_t LineInterval = 30;

// Role points come from the role table file: sums and differences are kept in 32 bits.
std::int32_t Clamp32(std::int64_t value) {
    if (value > std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    if (value < std::numeric_limits<std::int32_t>::min())
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

// Points after losing `total`; never below 0.
std::int32_t PointsAfterLoss(std::int32_t points, std::int32_t total) {
    // The difference is taken in 64 bits, so it can't wrap before it is clamped. With 1000 points
    // and a total of 3900 it is -2900, which becomes 0.
    std::int32_t left = Clamp32(std::int64_t(points) - total);
    return left < 0 ? 0 : left;
}

}  // namespace

// Runs one step of the current state and returns 0 to carry on. Only ScoreOpen can return
// something else: -1 when the score lines could not be allocated.
int GameScene::StepScoring(App& app) {
    switch (state) {
        case GameState::PlayerWinPause:
        case GameState::OpponentWinPause:
            if (!CountDown(tick))
                break;
            scoreBox.Start(FadeMode::ToColour, 1);
            state = GameState::ScoreOpen;
            break;
        case GameState::RoundEnd:
            if (!roundEndAnim.Advance())
                break;
            // No points change; roundWinner already names the next dealer.
            if (app.WantsRoundDigests())
                app.RoundEnded(DigestRound(app));
            // Must stay after the digest, which describes the round that has just ended.
            StartRound(app);
            BeginDeal(app);
            break;
        case GameState::ScoreOpen:
            return ScoreOpen(app);
        case GameState::ScoreCount:
            lineTimer -= 1;
            if (lineTimer >= 0)
                break;
            lineTimer = LineInterval;
            // A hand without lines skips this and goes to ScoreWait once the first interval is
            // over.
            if (linesShown < scoreLineCount) {
                // The total grows with the lines shown, so it is complete only when ScoreWait
                // begins, where it is charged to the loser.
                scoreTotal = Clamp32(std::int64_t(scoreTotal) + scoreLines[linesShown].points);
                linesShown += 1;
            }
            if (linesShown >= scoreLineCount)
                state = GameState::ScoreWait;
            break;
        case GameState::ScoreWait:
            ScoreWait(app);
            break;
        case GameState::ScoreClose:
            ScoreClose(app);
            break;
        default:
            break;
    }
    return 0;
}

// Waits until the box has opened, then evaluates the winning hand once and resets the counters
// that ScoreCount works with. If roundWinner is neither 1 nor 2, the evaluator keeps its cleared
// hand.
int GameScene::ScoreOpen(App&) {
    if (scoreBox.Step(1))
        return 0;
    evaluator.ClearHand();
    bool reach = false;
    bool selfDrawn = false;
    if (roundWinner == 1) {
        LoadHand(piles.playerHand);
        reach = playerReach != 0;
        selfDrawn = playerSelfDrawn != 0;
    } else if (roundWinner == 2) {
        LoadHand(piles.opponentHand);
        reach = opponentReach != 0;
        selfDrawn = opponentSelfDrawn != 0;
    }
    if (!evaluator.ScoreWin(reach, selfDrawn, scoreLines)) {
        // Only a failed allocation is fatal; a hand that does not win scores no line.
        if (evaluator.IsWinningHand())
            return -1;
        scoreLines.Clear();
    }
    scoreLineCount = scoreLines.Count();
    lineTimer = LineInterval;
    scoreTotal = 0;
    linesShown = 0;
    state = GameState::ScoreCount;
    return 0;
}

// Charges the loser on the click; the winner's points stay as they are. The state changes in the
// same step, so a held button can't charge twice.
void GameScene::ScoreWait(App& app) {
    if (app.mouse.left != MouseButtonState::Pressed)
        return;
    if (roundWinner == 1)
        app.opponentPoints = PointsAfterLoss(app.opponentPoints, scoreTotal);
    else if (roundWinner == 2)
        app.playerPoints = PointsAfterLoss(app.playerPoints, scoreTotal);
    scoreBox.Start(FadeMode::FromColour, 0);
    state = GameState::ScoreClose;
}

void GameScene::ScoreClose(App& app) {
    if (scoreBox.Step(0))
        return;
    if (app.WantsRoundDigests())
        app.RoundEnded(DigestRound(app));
    StartRound(app);
    BeginDeal(app);
    // Checked after the new deal has been set up, so that the match-end state is the last one
    // assigned. The player comes first: with both sides at 0 the match is lost.
    if (app.playerPoints <= 0) {
        screenFade.Start(FadeMode::ToColour, 1);
        state = GameState::MatchLost;
    } else if (app.opponentPoints <= 0) {
        screenFade.Start(FadeMode::ToColour, 1);
        state = GameState::MatchWon;
    }
}

// Waits for the fade, then sets nextScene before returning 1. A lost match restarts with
// StartingPoints on both sides; a won one leads to the ending with the points untouched.
int GameScene::StepMatchEnd(App& app) {
    if (screenFade.Step(0))
        return 0;
    app.sound.Stop(0);
    if (state == GameState::MatchLost) {
        app.playerPoints = StartingPoints;
        app.opponentPoints = StartingPoints;
        nextScene = MakeGameScene();
    } else {
        app.cursorVisible = 0;
        nextScene = MakeEndingScene();
    }
    return 1;
}
