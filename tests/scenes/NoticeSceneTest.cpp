#include "scenes/NoticeScene.h"

#include "app/Window.h"

#include "tests/scenes/SceneFixture.h"

namespace {

class NoticeSceneTest : public SceneTest {};

// A click during the fade-in does nothing; the notice sound starts once when it is over; after
// the click the program ends 61 updates later, on a white screen.
TEST_F(NoticeSceneTest, FadeInSoundClickFadeOutAndTheEnd) {
    Begin(&MakeScene<NoticeScene>);
    ASSERT_EQ(driver->Start(), 1);
    auto* notice = static_cast<NoticeScene*>(app().scene);
    for (int update = 1; update <= 61; ++update) {
        ClickFrame();
        EXPECT_EQ(SlotPlaying(1), update == 61) << update;
        EXPECT_FALSE(BufferStatus(app().sound.slots[1]) & 0x4);  // never looping
    }
    EXPECT_EQ(notice->state, NoticeState::Waiting);
    driver->RunFrames(10);
    EXPECT_EQ(notice->state, NoticeState::Waiting);

    std::vector<RecordedDraw> drawn = ClickFrame();
    ASSERT_EQ(drawn.size(), 1u);  // the picture alone: the fade's level is 0
    EXPECT_EQ(notice->state, NoticeState::FadingOut);
    for (int update = 1; update <= 60; ++update) {
        drawn = Frame();
        ASSERT_EQ(drawn.size(), 2u);
        EXPECT_EQ(DrawAlpha(drawn[1]), std::uint32_t(update / 60.0 * 255));
    }
    EXPECT_EQ(DrawAlpha(drawn[1]), 255u);
    EXPECT_EQ(driver->RunFrame(), LoopPass::Quit);
    EXPECT_EQ(app().scene, nullptr);
}

// A press and release both before the next frame end the notice as a longer click does.
TEST_F(NoticeSceneTest, AQuickClickEndsTheNotice) {
    Begin(&MakeScene<NoticeScene>);
    ASSERT_EQ(driver->Start(), 1);
    auto* notice = static_cast<NoticeScene*>(app().scene);
    driver->RunFrames(70);
    ASSERT_EQ(notice->state, NoticeState::Waiting);
    driver->QuickClick(400, 300);
    driver->RunFrame();
    EXPECT_EQ(notice->state, NoticeState::FadingOut);
    EXPECT_EQ(driver->RunFrames(100), 61);
    EXPECT_EQ(app().scene, nullptr);
}

// Closing the window ends the program at the next pass of the loop, in whatever state the
// notice is: no fade is finished first.
TEST_F(NoticeSceneTest, ClosingTheWindowEndsTheProgramAtOnce) {
    struct Moment {
        const char* name;
        int framesBefore;
        bool click;
        std::int32_t state;
    } moments[] = {
        {"fading in", 10, false, NoticeState::FadingIn},
        {"waiting for the click", 70, false, NoticeState::Waiting},
        {"fading out", 70, true, NoticeState::FadingOut},
    };
    for (const Moment& moment : moments) {
        SCOPED_TRACE(moment.name);
        Begin(&MakeScene<NoticeScene>);
        ASSERT_EQ(driver->Start(), 1);
        auto* notice = static_cast<NoticeScene*>(app().scene);
        driver->RunFrames(moment.framesBefore);
        if (moment.click)
            ClickFrame();
        driver->RunFrames(5);
        ASSERT_EQ(notice->state, moment.state);
        Window::Procedure(driver->window, MessageSystemCommand, SystemCommandClose, 0);
        EXPECT_EQ(driver->RunFrame(), LoopPass::Closed);
        EXPECT_EQ(notice->state, moment.state);
        driver.reset();
    }
}

}  // namespace
