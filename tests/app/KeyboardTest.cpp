#include <SDL.h>
#include <gtest/gtest.h>

#include "app/Window.h"
#include "tests/app/ScriptedScene.h"
#include "tests/driver/TestDriver.h"

namespace {

// A key event as the window system would queue it for the game's window.
void QueueKey(Uint32 type, SDL_Keycode key) {
    SDL_Event event{};
    event.type = type;
    event.key.type = type;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = key;
    event.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    SDL_PushEvent(&event);
}

class Keyboard : public ::testing::Test {
  protected:
    void SetUp() override {
        sceneLog.events.clear();
        folder.WriteCursor();
        firstScript = &script;
    }
    TempGameFolder folder;
    ScriptedScene::Script script{"A"};
};

TEST_F(Keyboard, AQuickEscapeEndsTheGame) {
    TestDriver driver(&MakeFirstScriptedScene);
    ASSERT_EQ(driver.Start(), 1);
    driver.RunFrames(2);
    // Down and up again before the loop looks: the key is no longer down when it does.
    QueueKey(SDL_KEYDOWN, SDLK_ESCAPE);
    QueueKey(SDL_KEYUP, SDLK_ESCAPE);
    EXPECT_EQ(driver.RunPass(), LoopPass::Escape);
    // Seen once: the next pass goes on.
    EXPECT_EQ(driver.RunPass(), LoopPass::Continue);
}

// Escape held since before the game took the keyboard, let go: only a press ends the game.
TEST_F(Keyboard, ReleasingEscapeAloneEndsNothing) {
    TestDriver driver(&MakeFirstScriptedScene);
    ASSERT_EQ(driver.Start(), 1);
    QueueKey(SDL_KEYUP, SDLK_ESCAPE);
    EXPECT_EQ(driver.RunPass(), LoopPass::Continue);
}

TEST_F(Keyboard, F11AndAltEnterSwitchFullScreen) {
    TestDriver driver(&MakeFirstScriptedScene);
    ASSERT_EQ(driver.Start(), 1);
    ASSERT_FALSE(IsFullScreen(driver.window));
    QueueKey(SDL_KEYDOWN, SDLK_F11);
    driver.RunPass();
    EXPECT_TRUE(IsFullScreen(driver.window)) << "F11";
    SDL_Event altEnter{};
    altEnter.type = altEnter.key.type = SDL_KEYDOWN;
    altEnter.key.state = SDL_PRESSED;
    altEnter.key.keysym.sym = SDLK_RETURN;
    altEnter.key.keysym.scancode = SDL_SCANCODE_RETURN;
    altEnter.key.keysym.mod = KMOD_LALT;
    SDL_PushEvent(&altEnter);
    driver.RunPass();
    EXPECT_FALSE(IsFullScreen(driver.window)) << "Alt+Enter, back to the window";
}

// The indicator's quads in the frame just drawn: plain ones, right of the picture's middle.
int IndicatorQuads(TestDriver& driver) {
    int quads = 0;
    for (const RecordedDraw& draw : driver.device()->draws)
        quads += draw.vertexFormat == VertexScreenPlain && draw.Word(0, 0) >= 600.0f;
    driver.device()->draws.clear();
    return quads;
}

TEST_F(Keyboard, AVolumeKeyShowsTheIndicatorForAboutASecond) {
    TestDriver driver(&MakeFirstScriptedScene);
    ASSERT_EQ(driver.Start(), 1);
    driver.RunFrame();
    EXPECT_EQ(IndicatorQuads(driver), 0);
    Window::Procedure(driver.window, MessageKeyDown, VirtualKeyM, 0);
    driver.RunFrame();
    // The panel, ten cells and the muted bar.
    EXPECT_EQ(IndicatorQuads(driver), 12);
    EXPECT_TRUE(driver.app().volume.muted);
    // Sixty frames in all, the last fading.
    driver.RunFrames(59);
    EXPECT_EQ(IndicatorQuads(driver), 59 * 12);
    driver.RunFrame();
    EXPECT_EQ(IndicatorQuads(driver), 0);
    // A key the volume does not take shows nothing.
    Window::Procedure(driver.window, MessageKeyDown, VirtualKeyTab, 0);
    driver.RunFrame();
    EXPECT_EQ(IndicatorQuads(driver), 0);
}

}  // namespace
