// The frame step of the match: the prologue, the opening with the die that chooses the dealer,
// and the deal of each round.
#include "app/App.h"
#include "platform/Random.h"
#include "scenes/game/GameButtons.h"
#include "scenes/game/GameScene.h"
#include "scenes/game/GameSceneHelpers.h"

namespace {

// The four pictures of a button must have consecutive region numbers, starting at firstSprite.
void AddButton(App& app, const ButtonPlace& place) {
    app.input.AddButton(place.id, place.x, place.y, ButtonWidth, ButtonHeight, &app.renderer,
                        place.firstSprite, place.firstSprite + 1, place.firstSprite + 2,
                        place.firstSprite + 3);
}

}  // namespace

// The rewind matters for animations used again, such as the draw prompt, which may have run to its
// end in an earlier round.
void PlayAnim(AnimPlayer& anim) {
    anim.Rewind();
    anim.Start();
}

// A counter set to 60 gives true on the 60th call and is left at 0. One already at 0 or below
// gives true at once.
bool CountDown(std::int32_t& tick) {
    tick -= 1;
    return tick < 1;
}

// The item animation and the opponent's reaction move in every frame, whatever the state. The rest
// goes to one step function chosen by state; its result is passed on: 0 to continue, 1 once
// StepMatchEnd has set nextScene, -1 when scoring runs out of memory.
int GameScene::Update(App& app) {
    itemAnim.Advance();
    StepReaction();
    switch (state) {
        // These must be picked out before the range tests: the win pauses, 21 and 31, would
        // otherwise fall into the opponent's range, which ends at ItemEffect (32).
        case GameState::PlayerWinPause:
        case GameState::OpponentWinPause:
        case GameState::RoundEnd:
        case GameState::ScoreOpen:
        case GameState::ScoreCount:
        case GameState::ScoreWait:
        case GameState::ScoreClose:
            return StepScoring(app);
        default:
            break;
    }
    if (state < 0)
        return 0;
    if (state < GameState::Deal)
        return StepOpening(app);
    if (state <= GameState::SortPause)
        return StepDeal(app);
    if (state <= GameState::PlayerSelfDrawnWin)
        return StepPlayerTurn(app);
    if (state <= GameState::ItemEffect)
        return StepOpponentTurn(app);
    if (state <= GameState::MatchWon)
        return StepMatchEnd(app);
    return 0;
}

// Each state waits for its animation or timer, then starts the next one. The order is not numeric
// at the end: DealerBanner (7), StageMessage (9), CommandFrame (8), then Deal.
int GameScene::StepOpening(App& app) {
    switch (state) {
        case GameState::FadeIn:
            // The two waits read in opposite ways: Step is true while the fade is still running,
            // Advance is true once the animation has ended.
            if (screenFade.Step(0))
                break;
            // Frame 60 is the resting pose, the same frame from which StartReaction later sets
            // out.
            standPicture.PlayTo(60, 1);
            state = GameState::StandIntro;
            break;
        case GameState::StandIntro:
            if (!standPicture.Advance())
                break;
            PlayAnim(nameFrames[0]);
            PlayAnim(nameFrames[1]);
            state = GameState::NameFrames;
            break;
        case GameState::NameFrames: {
            // Both plates move in every frame, whichever ends first.
            int first = nameFrames[0].Advance();
            int second = nameFrames[1].Advance();
            if (!first || !second)
                break;
            startAnim.Start();
            state = GameState::StartBanner;
            break;
        }
        case GameState::StartBanner:
            if (!startAnim.Advance())
                break;
            for (const ButtonPlace& button : DiceButtons)
                AddButton(app, button);
            state = GameState::DiceChoice;
            break;
        case GameState::DiceChoice:
            DiceChoice(app);
            break;
        case GameState::DiceRoll:
            DiceRoll();
            break;
        case GameState::DiceShow:
            if (!CountDown(dieTimer))
                break;
            PlayAnim(dealerAnim);
            // The opponent reacts when the player has won the roll. StepReaction carries this on
            // through the following states.
            if (playerStarts)
                StartReaction();
            state = GameState::DealerBanner;
            break;
        case GameState::DealerBanner:
            if (!dealerAnim.Advance())
                break;
            PlayAnim(stageMessageAnim);
            state = GameState::StageMessage;
            break;
        case GameState::StageMessage:
            if (!stageMessageAnim.Advance())
                break;
            PlayAnim(commandFrameAnim);
            state = GameState::CommandFrame;
            break;
        case GameState::CommandFrame:
            if (!commandFrameAnim.Advance())
                break;
            // The action buttons are added once for the match; from here on they are just enabled
            // and disabled, beginning with BeginDeal.
            for (const ButtonPlace& button : ActionButtons)
                AddButton(app, button);
            BeginDeal(app);
            break;
        default:
            break;
    }
    return 0;
}

void GameScene::DiceChoice(App& app) {
    int id = -1;
    if (!app.input.TakeClicked(id))
        return;
    app.input.Clear();
    dieIndex = Random() % 6;
    std::int32_t face = DieFaces[dieIndex];
    // Button 0 wins on an odd face, button 1 on an even one.
    playerStarts = face % 2 != id ? 1 : 0;
    // The die has 24 frames, four for each face. It starts 16 frames before its target, wrapping
    // below 0: index 1 has target 6 and starts at -10 + 24 = 14, and 16 advances bring it back to
    // 6.
    dieTargetFrame = 4 * dieIndex + 2;
    dieFrame = dieTargetFrame - 16;
    if (dieFrame < 0)
        dieFrame += 24;
    dieAnim.SetFrame(dieFrame);
    dieSteps = 0;
    dieTimer = 4;
    state = GameState::DiceRoll;
}

// The fall moves in every call but the die turns in every fourth, so 16 turns take 64 steps,
// exactly the length of the fall in DrawDie.
void GameScene::DiceRoll() {
    dieSteps += 1;
    if (!CountDown(dieTimer))
        return;
    dieTimer = 4;
    dieFrame = (dieFrame + 1) % 24;
    dieAnim.SetFrame(dieFrame);
    if (dieFrame == dieTargetFrame) {
        dieTimer = 60;
        state = GameState::DiceShow;
    }
}

// Starts the deal both after the opening and after each round. It overwrites state, so a caller
// that wants another state, as ScoreClose does at the end of the match, must set it afterwards.
void GameScene::BeginDeal(App& app) {
    EnableButtons(app, false);
    // Sixteen tiles taken in turn give each side eight.
    dealCounter = 16;
    tick = 0;
    state = GameState::Deal;
}

int GameScene::StepDeal(App& app) {
    switch (state) {
        case GameState::Deal: {
            // With tick at 0 the first tile comes at once. Set to 10 it must drop below 0, so
            // later tiles follow every 11th frame.
            tick -= 1;
            if (tick >= 0)
                break;
            RestartSound(app, 1);
            tick = 10;
            // The dealer takes the tiles at even counters, 16 down to 2.
            bool toPlayer = (dealCounter % 2 == 0) == (playerStarts == 1);
            // With the opponent as dealer, counter 16 is even but playerStarts is 0, so the first
            // tile goes to the opponent.
            if (toPlayer)
                piles.DrawForPlayer();
            else
                piles.DrawForOpponent();
            // The screen places are indexed like the hands, so they are rebuilt after every change
            // to a hand, here and after the sort.
            LayoutHands();
            dealCounter -= 1;
            if (dealCounter < 1) {
                tick = 60;
                state = GameState::DealDone;
            }
            break;
        }
        case GameState::DealDone:
            if (!CountDown(tick))
                break;
            RestartSound(app, 2);
            piles.SortList(TilePiles::PlayerHand);
            piles.SortList(TilePiles::OpponentHand);
            LayoutHands();
            tick = 30;
            state = GameState::SortPause;
            break;
        case GameState::SortPause:
            if (!CountDown(tick))
                break;
            // The buttons are enabled for the player's turn alone; when the opponent starts they
            // stay disabled.
            if (playerStarts) {
                PlayAnim(drawPromptAnim);
                state = GameState::PlayerDraw;
                EnableButtons(app, true);
            } else {
                state = GameState::OpponentTurn;
            }
            break;
        default:
            break;
    }
    return 0;
}
