// The opponent's turn: a win or a pon on the player's discard, the draw, the decision to win,
// declare reach or discard, and the item cancelling the opponent's win.
#include "app/App.h"
#include "scenes/game/GameScene.h"
#include "scenes/game/GameSceneHelpers.h"

int GameScene::StepOpponentTurn(App& app) {
    switch (state) {
        case GameState::OpponentTurn:
            OpponentTurn(app);
            break;
        case GameState::OpponentPon:
            if (!ponAnim.Advance())
                break;
            FormPonGroup(piles.opponentHand, opponentPons);
            opponentPons += 1;
            piles.SortList(TilePiles::OpponentHand);
            LayoutHands();
            tick = 15;
            state = GameState::OpponentThink;  // a pon skips the pause after a draw
            break;
        case GameState::OpponentDrawPause:
            if (!CountDown(tick))
                break;
            tick = 15;
            state = GameState::OpponentThink;
            break;
        case GameState::OpponentThink:
            if (!CountDown(tick))
                break;
            tick = 15;
            state = GameState::OpponentDecide;
            break;
        case GameState::OpponentDecide:
            OpponentDecide(app);
            break;
        case GameState::OpponentReach:
            if (!reachAnim.Advance())
                break;
            tick = 0;
            RestartSound(app, 1);
            state = GameState::OpponentDiscardMove;
            break;
        case GameState::OpponentDiscardMove:
            OpponentDiscardMove(app);
            break;
        case GameState::OpponentWinOnDiscard:
            if (!discardWinAnim.Advance())
                break;
            if (itemUsed == 1) {
                PlayAnim(itemEffectAnim);
                StartReaction();
                state = GameState::ItemEffect;
                break;
            }
            piles.OpponentTakesPlayerDiscard(false);
            PauseAfterWin(2);
            break;
        case GameState::OpponentSelfDrawnWin:
            if (!selfDrawnWinAnim.Advance())
                break;
            piles.SortList(TilePiles::OpponentHand);
            PauseAfterWin(2);
            break;
        case GameState::ItemEffect:
            if (!itemEffectAnim.Advance())
                break;
            // The cancelled win's tile is dead; the opponent draws instead, without using a turn.
            if (!piles.playerDiscards.Empty())
                piles.playerDiscards.Last().taken = 1;
            piles.DrawForOpponent();
            LayoutHands();
            tick = 15;
            RestartSound(app, 1);
            state = GameState::OpponentDrawPause;
            break;
        default:
            break;
    }
    return 0;
}

void GameScene::OpponentTurn(App& app) {
    if (turnsLeft < 1) {
        roundWinner = 2;  // the opponent's turn would have come: it deals next
        PlayAnim(roundEndAnim);
        state = GameState::RoundEnd;
        return;
    }
    // The wild tile can be neither won on nor claimed.
    if (!piles.playerDiscards.Empty() && piles.playerDiscards.Last().kind != WildKind) {
        std::int32_t kind = piles.playerDiscards.Last().kind;
        LoadHand(piles.opponentHand);
        evaluator.AddTile(kind, FreeMeld);
        if (evaluator.IsWinningHand()) {
            PlayAnim(discardWinAnim);
            state = GameState::OpponentWinOnDiscard;
            return;
        }
        // The opponent only claims late in the round, earlier at higher levels.
        if (turnsLeft < (app.opponentLevel + 1) * 5) {
            LoadHand(piles.opponentHand);
            if (evaluator.CanOpponentPon(kind) && piles.OpponentTakesPlayerDiscard(true)) {
                PlayAnim(ponAnim);
                state = GameState::OpponentPon;
                return;
            }
        }
    }
    piles.DrawForOpponent();
    LayoutHands();
    turnsLeft -= 1;
    tick = 15;
    RestartSound(app, 1);
    state = GameState::OpponentDrawPause;
}

void GameScene::OpponentDecide(App& app) {
    TileList& hand = piles.opponentHand;
    LoadHand(hand);
    if (evaluator.IsWinningHand()) {
        opponentSelfDrawn = 1;
        PlayAnim(selfDrawnWinAnim);
        state = GameState::OpponentSelfDrawnWin;
        return;
    }
    reachOnDiscard = 0;
    if (opponentReach == 1) {
        selected = hand.Count() - 1;  // in reach the drawn tile always goes
    } else {
        // With no unlocked tile to choose, the drawn tile (the hand's last) goes, so the match
        // goes on.
        selected =
            evaluator.ChooseDiscard(app.opponentLevel) ? evaluator.discardChoice : hand.Count() - 1;
        LoadHand(hand, selected);
        if (opponentPons == 0 && evaluator.IsReadyAfterDiscard()) {
            reachOnDiscard = 1;
            opponentReach = 1;
            PlayAnim(reachAnim);
            state = GameState::OpponentReach;
            return;
        }
    }
    tick = 0;
    RestartSound(app, 1);
    state = GameState::OpponentDiscardMove;
}

void GameScene::OpponentDiscardMove(App& app) {
    tick += 1;
    if (tick == 8)
        piles.DiscardOpponent(selected, reachOnDiscard);
    if (tick < 16)
        return;
    piles.SortList(TilePiles::OpponentHand);
    LayoutHands();
    if (turnsLeft >= 1) {
        justPonned = 0;
        state = GameState::PlayerDraw;
        EnableButtons(app, true);
    } else {
        roundWinner = 1;  // the player's turn would have come: the player deals next
        PlayAnim(roundEndAnim);
        state = GameState::RoundEnd;
    }
}
