#include <gtest/gtest.h>

#include "app/ProcessState.h"
#include "platform/NativeWindow.h"
#include "tests/app/ScriptedScene.h"
#include "tests/driver/TestDriver.h"

namespace {

using State = MouseButtonState;

class MouseEdges : public ::testing::Test {
  protected:
    void SetUp() override {
        // Both steps must come before Start: start-up fails without the cursor file, and the
        // factory dereferences firstScript to make the scene.
        folder.WriteCursor();
        firstScript = &script;
        ASSERT_EQ(driver.Start(), 1);
    }
    State SeenLeft() { return ScriptedScene::lastMouse.left; }

    // Members are destroyed in reverse order, so the driver goes before the script, which scenes
    // hold by reference and still read in their destructor.
    TempGameFolder folder;
    ScriptedScene::Script script{"A"};
    TestDriver driver{&MakeFirstScriptedScene};
};

TEST_F(MouseEdges, EachEdgeIsSeenByExactlyOneFrame) {
    driver.Send(MessageLeftButtonDown, 10, 20);
    driver.RunPass();  // no frame due: the edge waits
    EXPECT_EQ(processMouse.left, State::Pressed);
    driver.RunFrame();
    EXPECT_EQ(SeenLeft(), State::Pressed);
    EXPECT_EQ(ScriptedScene::lastMouse.x, 10);
    EXPECT_EQ(ScriptedScene::lastMouse.y, 20);
    driver.RunFrame();
    EXPECT_EQ(SeenLeft(), State::Held);
    driver.Send(MessageLeftButtonUp, 11, 21);
    driver.RunFrame();
    EXPECT_EQ(SeenLeft(), State::Released);
    driver.RunFrame();
    EXPECT_EQ(SeenLeft(), State::Up);
}

// A quick click (press and release between two frames) is seen as a click: the press at the
// next frame, the release at the one after; a second press before any frame leaves it held.
TEST_F(MouseEdges, QuickClicksAreSeenAsPressThenRelease) {
    driver.QuickClick(5, 5);
    EXPECT_EQ(processMouse.left, State::Pressed);
    driver.RunPass();  // no frame due: both edges wait
    driver.RunFrame();
    EXPECT_EQ(SeenLeft(), State::Pressed);
    driver.RunFrame();
    EXPECT_EQ(SeenLeft(), State::Released);
    driver.RunFrame();
    EXPECT_EQ(SeenLeft(), State::Up);

    driver.Send(MessageRightButtonDown, 5, 5);
    driver.Send(MessageRightButtonUp, 5, 5);
    driver.RunFrame();
    EXPECT_EQ(ScriptedScene::lastMouse.right, State::Pressed);
    driver.RunFrame();
    EXPECT_EQ(ScriptedScene::lastMouse.right, State::Released);

    // The second press takes back the release that was waiting, so Held follows Pressed, and
    // Released comes only after the next button-up message.
    driver.QuickClick(5, 5);
    driver.Send(MessageLeftButtonDown, 5, 5);  // down again before the frame
    driver.RunFrame();
    EXPECT_EQ(SeenLeft(), State::Pressed);
    driver.RunFrame();
    EXPECT_EQ(SeenLeft(), State::Held);
    driver.Send(MessageLeftButtonUp, 5, 5);
    driver.RunFrame();
    EXPECT_EQ(SeenLeft(), State::Released);
}

// Unlike in a quick click, the state here is already Released when the next edge arrives, and that
// press is dropped rather than kept for a later frame.
TEST_F(MouseEdges, APressWhileReleasedIsLost) {
    driver.Send(MessageLeftButtonDown, 5, 5);
    driver.RunFrame();
    driver.Send(MessageLeftButtonUp, 5, 5);
    driver.Send(MessageLeftButtonDown, 5, 5);  // still Released: lost
    driver.RunFrame();
    EXPECT_EQ(SeenLeft(), State::Released);
    driver.RunFrames(3);
    EXPECT_EQ(SeenLeft(), State::Up);  // though the button is still held
}

TEST_F(MouseEdges, RightButtonAndCapturedPositionsOutsideTheWindow) {
    // Negative coordinates must keep their sign on the way from the message to the scene.
    driver.Send(MessageRightButtonDown, -30, -2);
    driver.RunFrame();
    EXPECT_EQ(ScriptedScene::lastMouse.right, State::Pressed);
    EXPECT_EQ(ScriptedScene::lastMouse.x, -30);
    EXPECT_EQ(ScriptedScene::lastMouse.y, -2);
    driver.Send(MessageMouseMove, 900, 700);
    driver.Send(MessageRightButtonUp, 900, 700);
    driver.RunFrame();
    EXPECT_EQ(ScriptedScene::lastMouse.right, State::Released);
    EXPECT_EQ(ScriptedScene::lastMouse.x, 900);
}

TEST_F(MouseEdges, TheCursorFollowsTheLeftButton) {
    driver.app().cursorVisible = 1;
    auto cursorU = [&] {
        // The scripted scene draws nothing itself, so the last recorded draw is the cursor.
        const RecordedDraw& draw = driver.device()->draws.back();
        EXPECT_EQ(draw.Word(0, 0), 95.0f);  // hot spot 5 pixels into the picture
        EXPECT_EQ(draw.Word(0, 1), 45.0f);
        EXPECT_EQ(draw.renderStates.at(StateDestBlend), BlendInvSrcAlpha);
        return draw.Word(0, 5);
    };
    driver.Send(MessageMouseMove, 100, 50);
    driver.RunFrame();
    // The pressed picture starts 32 texels further along a texture 64 wide; the extra 0.5 is half
    // a texel.
    EXPECT_EQ(cursorU(), 0.5f / 64);  // at rest: the left picture
    driver.Send(MessageLeftButtonDown, 100, 50);
    driver.RunFrame();
    EXPECT_EQ(cursorU(), 32.5f / 64);  // pressed
    driver.RunFrame();                 // held
    EXPECT_EQ(cursorU(), 32.5f / 64);
    driver.app().cursorVisible = 0;
    std::size_t before = driver.device()->draws.size();
    driver.RunFrame();
    EXPECT_EQ(driver.device()->draws.size(), before);
}

TEST_F(MouseEdges, ButtonsReactThroughTheHandlers) {
    App& app = driver.app();
    app.input.AddButton(7, 0, 0, 50, 50, &app.renderer, 1, -1, -1, -1);
    driver.Send(MessageMouseMove, 10, 10);
    EXPECT_EQ(app.input.ButtonAt(0).state, ButtonState::Hover);
    int id = -1;
    // The right button is the scene's own (it draws a tile): the buttons never hear it.
    driver.Send(MessageRightButtonDown, 10, 10);
    EXPECT_EQ(app.input.ButtonAt(0).state, ButtonState::Hover);
    driver.Send(MessageRightButtonUp, 10, 10);
    EXPECT_EQ(app.input.TakeClicked(id), 0);
    driver.Send(MessageLeftButtonDown, 10, 10);
    driver.Send(MessageRightButtonDown, 10, 10);
    driver.Send(MessageRightButtonUp, 10, 10);
    EXPECT_EQ(app.input.TakeClicked(id), 0) << "the left button still holds it";
    driver.Send(MessageLeftButtonUp, 10, 10);
    EXPECT_EQ(app.input.TakeClicked(id), 1);
    EXPECT_EQ(id, 7);
}

// A run that starts again in the same process (as each test's driver does) starts with the
// mouse at rest: a release held back from a quick click before it is no longer due.
TEST_F(MouseEdges, AResetDropsAReleaseHeldBackFromBefore) {
    driver.QuickClick(5, 5);
    ResetProcessMouse();
    driver.RunFrame();
    EXPECT_EQ(SeenLeft(), State::Up);
    driver.RunFrame();
    EXPECT_EQ(SeenLeft(), State::Up);
}

}  // namespace
