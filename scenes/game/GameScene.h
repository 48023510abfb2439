#pragma once
// The match: a series of rounds between the player at the bottom of the screen and the
// opponent of the current stage at the top, until one side has lost all its points.

#include <cstdint>

#include "anim/AnimPlayer.h"
#include "anim/Fade.h"
#include "app/FrameInput.h"
#include "app/Scene.h"
#include "graphics/SpriteRegion.h"
#include "platform/GrowableArray.h"
#include "rules/HandEvaluator.h"
#include "rules/TilePiles.h"
#include "scenes/game/GameState.h"

// Where one hand tile is drawn. `small` 1: a small face-up tile (pon groups, a winner's hand);
// 0: the player's large face or the opponent's large back.
struct TilePlace {
    std::int32_t small = 0;
    std::int32_t kind = 0;
    std::int32_t x = 0, y = 0, w = 0, h = 0;
};

using TilePlaceList = GrowableArray<TilePlace>;

class GameScene : public Scene {
  public:
    int Load(App& app) override;
    int Update(App& app) override;
    int Draw(App& app) override;
    // The player's tiles, which a click discards when the turn asks for it.
    void AddClickPlaces(App& app, std::vector<ClickPlace>& places) override;
    int Release(App& app) override;

    bool StartRound(App& app);
    // The state a finished round leaves (the App hands it to a recording or a replay).
    RoundDigest DigestRound(const App& app) const;
    bool UpdateStandPicture(int stage, int opponentPoints);
    void StartReaction();
    void StepReaction();
    void LayoutHands();
    void PauseAfterWin(std::int32_t winner);
    int HitTestPlayerTile(App& app);
    void EnableButtons(App& app, bool enable);

    Fade screenFade;
    Fade scoreBox;
    Fade dimmer;
    HandEvaluator evaluator;
    TilePiles piles;
    AnimPlayer standPicture;
    AnimPlayer nameFrames[2];
    AnimPlayer startAnim;
    AnimPlayer dieAnim;
    AnimPlayer dealerAnim;
    AnimPlayer commandFrameAnim;
    AnimPlayer drawPromptAnim;
    AnimPlayer stageMessageAnim;
    AnimPlayer reachAnim;
    AnimPlayer ponAnim;
    AnimPlayer selfDrawnWinAnim;
    AnimPlayer discardWinAnim;
    AnimPlayer itemAnim;
    AnimPlayer itemEffectAnim;
    AnimPlayer roundEndAnim;
    NumberStyle pointsStyle;
    NumberStyle turnsStyle;
    NumberStyle scoreStyle;
    std::int32_t state = GameState::FadeIn;
    std::int32_t dieIndex = 0;
    std::int32_t dieTargetFrame = 0;
    std::int32_t dieFrame = 0;
    std::int32_t dieSteps = 0;
    std::int32_t dieTimer = 0;
    std::int32_t playerStarts = 0;
    std::int32_t dealCounter = 0;
    std::int32_t tick = 0;
    std::int32_t reachArmed = 0;
    std::int32_t itemUsed = 0;
    std::int32_t turnsLeft = 30;
    std::int32_t selected = -1;
    std::int32_t playerReach = 0;
    std::int32_t opponentReach = 0;
    std::int32_t playerSelfDrawn = 0;
    std::int32_t opponentSelfDrawn = 0;
    std::int32_t playerPons = 0;
    std::int32_t opponentPons = 0;
    std::int32_t reachOnDiscard = 0;
    TilePlaceList playerPlaces;
    TilePlaceList opponentPlaces;
    std::int32_t playerPlaceCount = 0;
    std::int32_t opponentPlaceCount = 0;
    std::int32_t roundWinner = 0;
    std::int32_t scoreTotal = 0;
    ScoreLineList scoreLines;
    std::int32_t scoreLineCount = 0;
    std::int32_t lineTimer = 0;
    std::int32_t linesShown = 0;
    std::int32_t reactionState = 0;
    std::int32_t reactionTimer = 0;
    std::int32_t standPhase = 0;
    std::int32_t justPonned = 0;

  private:
    // The App's devices, for the standing pictures loaded when a round starts.
    GraphicsDevice* graphicsDevice = nullptr;
    AudioDevice* audioDevice = nullptr;

    int LoadAnimations(App& app);
    void DefineRegions(App& app);
    void LoadSounds(App& app);

    // Steps of Update by group; each returns what Update returns.
    int StepOpening(App& app);
    int StepDeal(App& app);
    int StepPlayerTurn(App& app);
    int StepOpponentTurn(App& app);
    int StepScoring(App& app);
    int StepMatchEnd(App& app);

    void DiceChoice(App& app);
    void DiceRoll();
    void BeginDeal(App& app);
    void PlayerDraw(App& app);
    void PlayerDiscard(App& app);
    void PlayerPon(App& app);
    void OpponentTurn(App& app);
    void OpponentDecide(App& app);
    void OpponentDiscardMove(App& app);
    int ScoreOpen(App& app);
    void ScoreWait(App& app);
    void ScoreClose(App& app);
    void EnableDrawButtons(App& app);
    void EnableDiscardButtons(App& app);

    void DrawHands(App& app);
    void DrawDiscardRows(App& app, float& lastX, float& lastY);
    void DrawStatePictures(App& app, float lastX, float lastY);
    void DrawDie(App& app);
    void DrawWallAndTurns(App& app);
    void DrawScorePanel(App& app);

    // Loads a hand into the evaluator, leaving out the tile at `skip` (-1 none).
    void LoadHand(const TileList& hand, std::int32_t skip = -1);
    // Gives the first three free tiles of the claimed kind (the hand's last tile) a group.
    static void FormPonGroup(TileList& hand, std::int32_t group);
    static void RestartSound(App& app, int slot);
};
