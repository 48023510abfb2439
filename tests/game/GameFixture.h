#pragma once
// The match on the default data set: a copy of the game folder made by the data generator, and
// the real App driven in-process on the recording back end.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/gfx/RecordingDevice.h"
#include "scenes/game/GameButtons.h"
#include "scenes/game/GameScene.h"
#include "tests/driver/GameFolder.h"
#include "tests/driver/TestDriver.h"

// The App with the match as its first scene.
class GameSession {
  public:
    explicit GameSession(int stage = 1, int opponentLevel = 0, int itemEnabled = 0);
    // The App with another first scene (the logo, for the whole program), on its own defaults.
    explicit GameSession(SceneFactory firstScene);
    // App::Initialize (it loads the scene); 1 on success.
    int Start();

    App& app() { return driver->app(); }
    GameScene& scene() { return *static_cast<GameScene*>(driver->app().scene); }
    bool HasScene() { return driver->app().scene != nullptr; }
    TestDriver& run() { return *driver; }

    void Frame() { driver->RunFrame(); }
    // Runs frames until the scene is in `state`; false if it never gets there.
    bool RunTo(int state, int maxFrames = 20000);
    // A click on the middle of a button of the match (TestDriver::ButtonClickFrame).
    void ButtonFrame(const ButtonPlace& button) {
        driver->ButtonClickFrame(button.x + ButtonWidth / 2, button.y + ButtonHeight / 2);
    }
    // A click on action button `id` (0 win, 1 reach, 2 pon, 3 item).
    void ActionButtonFrame(int id) { ButtonFrame(ActionButtons[id]); }

    std::unique_ptr<TestDriver> driver;
};

// Whether the App has button `id` and it is not disabled.
bool ButtonEnabled(const App& app, int id);

// Builds hands and rows of tiles by kind, for setting up a position.
void SetTiles(TileList& list, std::initializer_list<int> kinds);
// A won round for `winner` (1 the player, 2 the opponent) by reach and self-drawn, waiting in
// the pause before the score panel.
void WinFor(GameScene& s, int winner);

class GameTest : public ::testing::Test {
  protected:
    void SetUp() override;
    // Starts a session on the folder; fails the test when the scene does not load.
    GameSession& Begin(int stage = 1, int opponentLevel = 0, int itemEnabled = 0);
    GameScene& scene() { return session->scene(); }
    App& app() { return session->app(); }
    RecordingDevice& recording() { return *session->run().device(); }
    // Plays the opening with dice button `button` up to the given state.
    void PlayTo(int state, int button = 0);

    std::unique_ptr<GameFolder> folder;
    std::unique_ptr<GameSession> session;
};
