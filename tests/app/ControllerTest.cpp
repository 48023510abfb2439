// A game controller as a player plugs one in: SDL's virtual joystick, seen by the real window
// code as a standard controller, moves the pointer and presses as the mouse does.

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "app/ProcessState.h"
#include "tests/app/ScriptedScene.h"
#include "tests/driver/TestDriver.h"

namespace {

// An on-screen button the scene registers at its load, and what the scene saw of it.
constexpr int ButtonId = 7;
struct Seen {
    int clicks = 0;
    int rightPresses = 0;
};
Seen seen;

class ButtonScene : public Scene {
  public:
    int Load(App& app) override {
        return app.input.AddButton(ButtonId, 600, 500, 120, 60, &app.renderer, 0, -1, -1, -1);
    }
    int Update(App& app) override {
        int id = -1;
        if (app.input.TakeClicked(id) && id == ButtonId)
            ++seen.clicks;
        seen.rightPresses += app.mouse.right == MouseButtonState::Pressed;
        return 0;
    }
    int Draw(App&) override { return 1; }
    int Release(App&) override { return 1; }
};

class Controller : public ::testing::Test {
  protected:
    void SetUp() override {
        seen = Seen{};
        folder.WriteCursor();
        ASSERT_EQ(driver.Start(), 1);
        // The headless window never has the keyboard focus, without which SDL drops a
        // controller's input as meant for another window.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                          SDL_CONTROLLER_BUTTON_MAX, 0);
        ASSERT_GE(index, 0) << SDL_GetError();
        stick = SDL_JoystickOpen(index);
        ASSERT_NE(stick, nullptr);
        Run(0.05);  // the controller arrives
    }
    void TearDown() override {
        if (stick)
            SDL_JoystickClose(stick);
        SDL_JoystickDetachVirtual(index);
    }
    // Runs frames for about `seconds` of real time (the pointer moves with time).
    LoopPass Run(double seconds) {
        auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        LoopPass pass = LoopPass::Continue;
        while (pass == LoopPass::Continue && std::chrono::steady_clock::now() < end) {
            pass = driver.RunFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return pass;
    }
    void Button(SDL_GameControllerButton button, bool down) {
        SDL_JoystickSetVirtualButton(stick, button, down ? 1 : 0);
        driver.RunFrame();
    }
    // Holds the stick (or the d-pad) until the pointer reaches (x, y) or `seconds` pass.
    bool HoldUntil(int x, int y, double seconds) {
        auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < end) {
            Run(0.02);
            if (processMouse.x == x && processMouse.y == y)
                return true;
        }
        return false;
    }
    void PointerAt(int x, int y) {
        SDL_Event motion{};
        motion.type = SDL_MOUSEMOTION;
        motion.motion.x = x;
        motion.motion.y = y;
        SDL_PushEvent(&motion);
        driver.RunFrame();
    }

    TempGameFolder folder;
    TestDriver driver{&MakeScene<ButtonScene>};
    int index = -1;
    SDL_Joystick* stick = nullptr;
};

TEST_F(Controller, TheStickAndTheDpadMoveThePointerToTheCorners) {
    PointerAt(400, 300);
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTY, 32767);
    EXPECT_TRUE(HoldUntil(799, 599, 5.0)) << processMouse.x << ", " << processMouse.y;
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, 0);
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTY, 0);
    // At rest (a little noise inside the dead zone too) the pointer stays.
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, -3000);
    Run(0.1);
    EXPECT_EQ(processMouse.x, 799);
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_DPAD_LEFT, 1);
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_DPAD_UP, 1);
    EXPECT_TRUE(HoldUntil(0, 0, 5.0)) << processMouse.x << ", " << processMouse.y;
}

TEST_F(Controller, APressesTheButtonUnderThePointerAndBIsTheRightButton) {
    PointerAt(650, 520);
    Button(SDL_CONTROLLER_BUTTON_A, true);
    Button(SDL_CONTROLLER_BUTTON_A, false);
    Run(0.05);
    EXPECT_EQ(seen.clicks, 1);
    Button(SDL_CONTROLLER_BUTTON_B, true);
    Button(SDL_CONTROLLER_BUTTON_B, false);
    Button(SDL_CONTROLLER_BUTTON_X, true);
    Button(SDL_CONTROLLER_BUTTON_X, false);
    Run(0.05);
    EXPECT_EQ(seen.rightPresses, 2);
    EXPECT_EQ(seen.clicks, 1);
}

TEST_F(Controller, BackAndStartTogetherEndTheGame) {
    Button(SDL_CONTROLLER_BUTTON_START, true);
    Button(SDL_CONTROLLER_BUTTON_START, false);
    EXPECT_EQ(Run(0.05), LoopPass::Continue);  // Start alone does nothing
    Button(SDL_CONTROLLER_BUTTON_BACK, true);
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_START, 1);
    EXPECT_EQ(Run(0.1), LoopPass::Escape);
}

TEST_F(Controller, AnUnpluggedControllerMovesNothing) {
    PointerAt(400, 300);
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    SDL_JoystickClose(stick);
    stick = nullptr;
    SDL_JoystickDetachVirtual(index);
    Run(0.1);  // the removal arrives
    int x = processMouse.x;
    Run(0.2);
    EXPECT_EQ(processMouse.x, x);
}

}  // namespace
