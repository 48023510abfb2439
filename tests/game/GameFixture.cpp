/*
 * Builds the App on a test driver and brings a match to a chosen point, by playing the opening
 * with clicks or by writing a position straight into the scene. A GameTest makes its folder in
 * SetUp, then Begin makes and starts the session, and PlayTo can run after that. PlayTo and RunTo
 * both advance frames until the scene reports the state wanted.
 */
#include "tests/game/GameFixture.h"

#include <cstdio>
#include <cstdlib>

#include "app/ProcessState.h"
#include "platform/NativeWindow.h"
#include "scenes/game/GameSceneFactory.h"

GameSession::GameSession(int stage, int opponentLevel, int itemEnabled) {
    driver = std::make_unique<TestDriver>(&MakeGameScene);
    // These are set before Start, so they are in place when the scene loads.
    driver->app().stage = stage;
    driver->app().opponentLevel = opponentLevel;
    driver->app().itemEnabled = itemEnabled;
}

GameSession::GameSession(SceneFactory firstScene)
    : driver(std::make_unique<TestDriver>(firstScene)) {}

int GameSession::Start() {
    return driver->Start();
}

bool GameSession::RunTo(int state, int maxFrames) {
    // scene() dereferences the App's scene, so HasScene must be tested first.
    return driver->RunUntil([&] { return HasScene() && scene().state == state; }, maxFrames);
}

bool ButtonEnabled(const App& app, int id) {
    for (int i = 0; i < app.input.Count(); ++i) {
        const Button& b = app.input.ButtonAt(i);
        if (b.id == id)
            return b.state != ButtonState::Disabled;
    }
    return false;
}

void SetTiles(TileList& list, std::initializer_list<int> kinds) {
    list.Clear();
    for (int kind : kinds)
        list.Append(Tile{kind});
}

void WinFor(GameScene& s, int winner) {
    TileList& hand = winner == 1 ? s.piles.playerHand : s.piles.opponentHand;
    SetTiles(hand, {0, 0, 0, 3, 3, 3, 4, 4, 9});
    s.roundWinner = winner;
    // The winner gets both flags and the other side has both cleared, so nothing is left over from
    // the round in play.
    s.playerReach = s.playerSelfDrawn = winner == 1;
    s.opponentReach = s.opponentSelfDrawn = winner == 2;
    s.LayoutHands();
    s.tick = 1;
    s.state = winner == 1 ? GameState::PlayerWinPause : GameState::OpponentWinPause;
}

void GameTest::SetUp() {
    folder = std::make_unique<GameFolder>();
}

GameSession& GameTest::Begin(int stage, int opponentLevel, int itemEnabled) {
    session = std::make_unique<GameSession>(stage, opponentLevel, itemEnabled);
    EXPECT_EQ(session->Start(), 1);
    return *session;
}

void GameTest::PlayTo(int state, int button) {
    ASSERT_TRUE(session->RunTo(GameState::DiceChoice));
    if (state == GameState::DiceChoice)
        return;
    session->ButtonFrame(DiceButtons[button]);
    // The player draws with a right click whenever the flow waits for it on the way.
    for (int draws = 0; draws < 40; ++draws) {
        ASSERT_TRUE(session->run().RunUntil(
            [&] { return scene().state == state || scene().state == GameState::PlayerDraw; }));
        // The target is tested before the draw, so PlayTo(PlayerDraw) stops with the draw still to
        // be made.
        if (scene().state == state)
            return;
        session->run().SettledRightClickFrame(400, 300);
    }
    FAIL() << "never reached " << GameStateName(state);
}
