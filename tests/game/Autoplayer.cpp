/*
 * Steps a match frame by frame: act on the current state, run the frame, compare the scene with
 * the rules, and stop at the first frame that breaks one. PlayMatch owns that loop and resets the
 * fields that Check carries from one frame to the next; PlayFrame and Act leave those fields
 * alone, so callers can use them on a session of their own. All choices draw on one generator, so
 * a match's moves depend on the seed and on everything picked before it.
 */
#include "tests/game/Autoplayer.h"

#include <algorithm>

#include "platform/gfx/RecordingDevice.h"

namespace {

// Check measures waits against this maximum, so an animation that holds a state must be in the
// list, or a long one could be reported as stuck.
int LongestAnimation(GameScene& s) {
    int longest = s.standPicture.frameCount;
    for (const AnimPlayer* a :
         {&s.nameFrames[0], &s.nameFrames[1], &s.startAnim, &s.dieAnim, &s.dealerAnim,
          &s.commandFrameAnim, &s.drawPromptAnim, &s.stageMessageAnim, &s.reachAnim, &s.ponAnim,
          &s.selfDrawnWinAnim, &s.discardWinAnim, &s.itemEffectAnim, &s.roundEndAnim})
        longest = std::max(longest, a->frameCount);
    return longest;
}

// Tiles copied from a discard row into a hand: each pon, and a win on a discard once taken.
int ClaimedCopies(GameScene& s) {
    int copies = s.playerPons + s.opponentPons;
    if (s.state == GameState::PlayerPon || s.state == GameState::OpponentPon)
        copies += 1;  // claimed, its group not formed yet
    // The range test relies on the score states being numbered without a gap from ScoreOpen to
    // ScoreClose.
    bool afterWin = s.state == GameState::PlayerWinPause ||
                    s.state == GameState::OpponentWinPause ||
                    (s.state >= GameState::ScoreOpen && s.state <= GameState::ScoreClose);
    if (afterWin) {
        // A win on a discard leaves the tile in the row as well as in the winner's hand. With one
        // pon and such a win the result is 2, so the piles may hold two tiles more than TileCount.
        int selfDrawn = s.roundWinner == 1 ? s.playerSelfDrawn : s.opponentSelfDrawn;
        copies += selfDrawn ? 0 : 1;
    }
    return copies;
}

}  // namespace

MatchResult Autoplayer::PlayMatch(int opponentLevel, int itemEnabled, long long maxFrames,
                                  FrameInput* input) {
    MatchResult result;
    GameSession session(1, opponentLevel, itemEnabled);
    session.app().frameInput = input;
    Recording().controls.keepDraws = false;
    if (session.Start() != 1) {
        Fault(result, "the match did not load");
        return result;
    }
    GameScene* match = &session.scene();
    // No state is -1, so the first Check sees a change of state and restarts framesInState.
    lastState = -1;
    lastPlayerPoints = session.app().playerPoints;
    lastOpponentPoints = session.app().opponentPoints;
    // An animation may hold a state as long as it runs; countdowns add at most 120 frames.
    waitLimit = LongestAnimation(*match) + 130;
    while (result.frames < maxFrames) {
        // Frames run by a click inside Act are neither checked nor counted in result.frames.
        Act(session);
        session.Frame();
        result.frames += 1;
        // This must come before Check, because scene() casts to GameScene unconditionally. The old
        // pointer is only compared here, not followed.
        if (session.app().scene != match) {
            result.ended = true;
            // A following scene of another type counts as the player's win, a new GameScene as a
            // loss.
            result.playerWon = dynamic_cast<GameScene*>(session.app().scene) == nullptr;
            break;
        }
        Check(session, result);
        if (!result.faults.empty())
            break;
    }
    Recording().controls.keepDraws = true;
    session.app().frameInput = nullptr;
    if (!result.ended && result.faults.empty())
        Fault(result, "the match did not end");
    return result;
}

void Autoplayer::PlayFrame(GameSession& session) {
    Act(session);
    session.Frame();
}

void Autoplayer::Act(GameSession& session) {
    GameScene& s = session.scene();
    App& app = session.app();
    switch (s.state) {
        case GameState::DiceChoice:
            session.ButtonFrame(DiceButtons[Pick(2)]);
            break;
        case GameState::PlayerDraw: {
            // Claims when they are offered (mostly), else a draw on the wall or the right button.
            bool win = ButtonEnabled(app, 0), pon = ButtonEnabled(app, 2);
            // An offered win is taken three times in four and a pon once in two, so play also
            // continues past declined claims.
            if (win && Pick(4) != 0)
                session.ActionButtonFrame(0);
            else if (pon && Pick(2) == 0)
                session.ActionButtonFrame(2);
            else if (Pick(2) == 0)
                session.run().SettledRightClickFrame(Pick(800), Pick(600));
            else
                session.run().SettledClickFrame(130 + Pick(50), 260 + Pick(78));
            break;
        }
        case GameState::PlayerDiscard:
            ActOnDiscard(session);
            break;
        case GameState::ScoreWait:
            session.run().SettledClickFrame(Pick(800), Pick(600));
            break;
        default:
            break;
    }
}

// Tries win, reach and item in turn, each only if enabled and with chances of 3/4, 1/3 and 1/8,
// then falls through to a discard. Each return keeps it to one action per call.
void Autoplayer::ActOnDiscard(GameSession& session) {
    GameScene& s = session.scene();
    App& app = session.app();
    if (ButtonEnabled(app, 0) && Pick(4) != 0) {
        session.ActionButtonFrame(0);
        return;
    }
    if (ButtonEnabled(app, 1) && Pick(3) == 0) {
        session.ActionButtonFrame(1);
        return;
    }
    if (ButtonEnabled(app, 3) && Pick(8) == 0) {
        session.ActionButtonFrame(3);
        return;
    }
    std::vector<int> free;
    for (int i = 0; i < s.playerPlaceCount; ++i) {
        // Small places hold pon tiles, which stay in the hand; after a reach only the last of the
        // nine places may be discarded.
        if (s.playerPlaces[i].small == 0 && (s.playerReach == 0 || i == 8))
            free.push_back(i);
    }
    // Nothing is clicked then; if that lasts, Check reports the state as stuck.
    if (free.empty())
        return;
    const TilePlace& p = s.playerPlaces[free[Pick(int(free.size()))]];
    // Anywhere on the tile, edges included.
    session.run().SettledClickFrame(p.x + Pick(p.w + 1), p.y + Pick(p.h + 1));
}

void Autoplayer::Fault(MatchResult& result, const std::string& what) {
    result.faults.push_back("frame " + std::to_string(result.frames) + ": " + what);
}

void Autoplayer::Check(GameSession& session, MatchResult& result) {
    GameScene& s = session.scene();
    App& app = session.app();
    // Later checks name the state and compare it, so an unknown one ends the check here.
    if (s.state < 0 || s.state >= GameState::Count) {
        Fault(result, "state " + std::to_string(s.state));
        return;
    }
    const TilePiles& p = s.piles;
    int tiles = p.wall.Count() + p.playerHand.Count() + p.opponentHand.Count() +
                p.playerDiscards.Count() + p.opponentDiscards.Count() - ClaimedCopies(s);
    if (tiles != TileCount)
        Fault(result,
              std::string("tiles ") + std::to_string(tiles) + " in " + GameStateName(s.state));
    // -1 leaves a side unchecked. Pon tiles still count as part of the hand, so the sizes are the
    // same with or without groups.
    int atRestPlayer = -1, atRestOpponent = -1;
    if (s.state == GameState::PlayerDraw || s.state == GameState::OpponentTurn)
        atRestPlayer = atRestOpponent = 8;
    else if (s.state == GameState::PlayerDiscard)
        atRestPlayer = 9;
    else if (s.state == GameState::OpponentDecide)
        atRestOpponent = 9;
    if ((atRestPlayer >= 0 && p.playerHand.Count() != atRestPlayer) ||
        (atRestOpponent >= 0 && p.opponentHand.Count() != atRestOpponent))
        Fault(result, std::string("hand sizes ") + std::to_string(p.playerHand.Count()) + "/" +
                          std::to_string(p.opponentHand.Count()) + " in " + GameStateName(s.state));
    if (app.playerPoints < 0 || app.opponentPoints < 0)
        Fault(result, "negative points");
    // lastState still holds the previous check's state here, so this test has to stay above the
    // update below.
    if ((app.playerPoints != lastPlayerPoints || app.opponentPoints != lastOpponentPoints) &&
        lastState != GameState::ScoreWait)
        Fault(result, std::string("points changed after ") + GameStateName(lastState));
    lastPlayerPoints = app.playerPoints;
    lastOpponentPoints = app.opponentPoints;

    if (s.state != lastState) {
        if (s.state == GameState::Deal && lastState != GameState::Deal)
            result.rounds += 1;
        if ((s.state == GameState::ScoreOpen || s.state == GameState::RoundEnd) &&
            lastState != s.state)
            result.drawsUsed += 30 - s.turnsLeft;
        // turnsLeft counts down: a round that stops with 12 left has added 18 to drawsUsed.
        if (s.state == GameState::ScoreOpen && s.roundWinner == 1)
            result.playerRounds += 1;
        lastState = s.state;
        // The first check in a state counts as 0. With a longest animation of 100 frames waitLimit
        // is 230, and the 231st repeat is the fault.
        framesInState = 0;
    } else if (++framesInState > waitLimit) {
        Fault(result, std::string("stuck in ") + GameStateName(s.state));
    }
}
