// The pictures of the current state over the table: banners, the die, the claim and win
// animations, the wall with the turns left, the item effect and the score panel.
#include <cmath>

#include "app/App.h"
#include "scenes/game/GameScene.h"
#include "scenes/game/GameSceneHelpers.h"

namespace {

constexpr float LevelToAlpha = 0.033333335f;  // a fade level of 30 is full strength
constexpr double DieFallStep = 0.024543673;   // 64 steps of a half turn of sine

// Where the player's and the opponent's claim and win banners stand.
constexpr float PlayerBannerX = 330, PlayerBannerY = 536;
constexpr float OpponentBannerX = 438, OpponentBannerY = 116;

}  // namespace

// Works in three layers: the opening states draw their own picture and return, then later states
// get a banner, the wall and turns over it, and last any overlay that must cover both. lastX and
// lastY matter to the item effect alone, as the offset of the player's last discard.
void GameScene::DrawStatePictures(App& app, float lastX, float lastY) {
    Renderer& r = app.renderer;
    switch (state) {
        case GameState::FadeIn:
            screenFade.Draw(r.Device());
            return;
        case GameState::StandIntro:
        case GameState::NameFrames:
        case GameState::CommandFrame:
            return;
        // DiceChoice does not advance startAnim, so the banner stays on the frame it ended on
        // while the dice buttons wait for a click.
        case GameState::StartBanner:
        case GameState::DiceChoice:
            DrawAnim(startAnim, r, 86, 202);
            return;
        case GameState::DiceRoll:
        case GameState::DiceShow:
            DrawDie(app);
            return;
        // dieSteps no longer changes here, so the die stays where it landed while the banner plays
        // beside it.
        case GameState::DealerBanner:
            DrawDie(app);
            if (playerStarts == 1)
                DrawAnim(dealerAnim, r, 174, 456);
            else
                DrawAnim(dealerAnim, r, 620, 40);
            return;
        case GameState::StageMessage:
            DrawAnim(stageMessageAnim, r, 0, 0);
            return;
        // States 0 to 9 have all returned above, so the wall and turns first appear with Deal
        // (10).
        default:
            break;
    }

    // A state's prompt or banner goes under the wall and turns, which are then drawn with
    // whatever blending the banner's last part left set.
    const bool playerSide = state < GameState::OpponentTurn;
    // Player states are numbered below OpponentTurn (22), so one comparison picks the place:
    // PlayerReach (17) gives 330, 536 and OpponentReach (27) gives 438, 116.
    const float bannerX = playerSide ? PlayerBannerX : OpponentBannerX;
    const float bannerY = playerSide ? PlayerBannerY : OpponentBannerY;
    switch (state) {
        case GameState::PlayerDraw:
            DrawAnim(drawPromptAnim, r, 0, 0);
            break;
        case GameState::PlayerPon:
        case GameState::OpponentPon:
            DrawAnim(ponAnim, r, bannerX, bannerY);
            break;
        case GameState::PlayerReach:
        case GameState::OpponentReach:
            DrawAnim(reachAnim, r, bannerX, bannerY);
            break;
        case GameState::PlayerWinOnDiscard:
        case GameState::OpponentWinOnDiscard:
            DrawAnim(discardWinAnim, r, bannerX, bannerY);
            break;
        case GameState::PlayerSelfDrawnWin:
        case GameState::OpponentSelfDrawnWin:
            DrawAnim(selfDrawnWinAnim, r, bannerX, bannerY);
            break;
        default:
            break;
    }
    DrawWallAndTurns(app);
    switch (state) {
        case GameState::ItemEffect: {
            // Drawn after the wall and turns so that they are covered too, with the effect on top.
            dimmer.Draw(r.Device());
            // Over the player's last discard, the tile whose win was cancelled.
            bool sideways =
                !piles.playerDiscards.Empty() && piles.playerDiscards.Last().reachMark == 1;
            DrawAnim(itemEffectAnim, r, lastX + (sideways ? 236.0f : 230.0f), lastY + 330.0f);
            // The animation's last part may leave another destination blend set; this puts
            // ordinary alpha blending back for whatever is drawn next.
            r.SetState(StateDestBlend, BlendInvSrcAlpha);
            break;
        }
        case GameState::RoundEnd:
            DrawAnim(roundEndAnim, r, 400, 300);
            r.SetState(StateDestBlend, BlendInvSrcAlpha);
            break;
        // The box stands alone while it opens, because the lines and total of this win are filled
        // in when ScoreOpen finishes.
        case GameState::ScoreOpen:
            scoreBox.Draw(r.Device());
            break;
        case GameState::ScoreCount:
        case GameState::ScoreWait:
        case GameState::ScoreClose:
            scoreBox.Draw(r.Device());
            DrawScorePanel(app);
            break;
        default:
            break;
    }
}

// The die is drawn at one and a half times its size, so linear filtering is switched on for it and
// point filtering restored afterwards for the unscaled pictures.
void GameScene::DrawDie(App& app) {
    Renderer& r = app.renderer;
    r.SetStageState(0, StageMinFilter, FilterLinear);
    r.SetStageState(0, StageMagFilter, FilterLinear);
    // The die falls along the rising part of a sine and slows as it lands: step 0 gives y = -40,
    // above the screen, and step 64, where DiceRoll stops counting, gives 300 - 40 = 260.
    float y = float(std::sin(dieSteps * DieFallStep) * 300.0 - 40.0);
    dieAnim.DrawCurrent(r.Device(), 260, y, 1.5f, 1.5f);
    r.SetStageState(0, StageMinFilter, FilterPoint);
    r.SetStageState(0, StageMagFilter, FilterPoint);
}

void GameScene::DrawWallAndTurns(App& app) {
    app.renderer.DrawRegion(131, 130, 260, 0.0f, 1, 1);
    app.renderer.DrawNumber(turnsStyle, turnsLeft, 84, 316, 1.0f, 1.0f, nullptr);
}

void GameScene::DrawScorePanel(App& app) {
    Renderer& r = app.renderer;
    float boxAlpha = float(scoreBox.level) * LevelToAlpha;
    // While lines are being revealed the labels are at full strength; on closing they take the
    // box's level and fade with it, so level 15 gives about 0.5.
    float labelAlpha = state == GameState::ScoreClose ? boxAlpha : 1.0f;
    // linesShown grows in ScoreCount, which makes the lines appear one by one; the second bound
    // keeps the index inside the list.
    for (std::int32_t m = 0; m < linesShown && m < scoreLineCount; ++m) {
        const ScoreLine& line = scoreLines[m];
        int column = m % 2;
        int row = m / 2;
        // The three special labels have their own regions. Other labels are used as an offset from
        // 150, where DefineRegions provides 150 to 168, so they must lie in 0 to 18.
        int region = line.label == SelfDrawnBonusLine ? 173
                     : line.label == ReachBonusLine   ? 172
                     : line.label == BaseValueLine    ? 170
                                                      : 150 + line.label;
        float y = float(row * 40 + 172);
        r.SetRegionAppearance(region, labelAlpha, 1.0f, 0.0f);
        r.DrawRegion(region, float(column * 350 + 54), y, 0.0f, 1, 1);
        r.DrawNumber(scoreStyle, line.points, float(column * 350 + 384), y, boxAlpha, 1.0f,
                     nullptr);
    }
    r.SetRegionAppearance(171, labelAlpha, 1.0f, 0.0f);
    r.DrawRegion(171, 346, 372, 0.0f, 1, 1);
    // scoreTotal is the running sum of the lines revealed so far, so it climbs along with them.
    r.DrawNumber(scoreStyle, scoreTotal, 680, 372, boxAlpha, 1.0f, nullptr);
}
