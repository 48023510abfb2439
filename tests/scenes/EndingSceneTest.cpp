#include "scenes/EndingScene.h"

#include "scenes/NoticeScene.h"
#include "tests/scenes/SceneFixture.h"

namespace {

class EndingSceneTest : public SceneTest {
  protected:
    EndingScene& ending() { return *static_cast<EndingScene*>(app().scene); }
    // Runs updates until the ending reaches `state`; the number run.
    int RunTo(std::int32_t state) {
        int updates = 0;
        while (ending().state != state && updates < 1000) {
            driver->RunFrame();
            ++updates;
        }
        return updates;
    }
};

// The whole ending: clicks during the fades and the cross-fade are ignored, the cross-fade takes
// 30 updates with alphas 1/30 .. 30/30, the epilogue plays from its frame 60 and is drawn only
// while it plays, and the fade-out hands over to the notice.
TEST_F(EndingSceneTest, FadesClicksCrossFadeEpilogueAndFadeOut) {
    Begin(&MakeScene<EndingScene>);
    app().stage = 4;
    ASSERT_EQ(driver->Start(), 1);
    EXPECT_EQ(app().stage, 1);
    const DeviceTexture* first = app().renderer.Slot(0).Texture();
    const DeviceTexture* second = app().renderer.Slot(2).Texture();
    const DeviceTexture* epilogue = AnimTexture(ending().epilogue);

    // Fade-in: 60 steps down from white and the step that finds it over; clicks do nothing.
    for (int update = 1; update <= 61; ++update) {
        std::vector<RecordedDraw> drawn = ClickFrame(10, 10);
        ASSERT_EQ(ending().state, update <= 60 ? EndingState::FadingIn : EndingState::FirstPicture);
        if (update < 60) {
            ASSERT_EQ(drawn.size(), 3u);  // both pictures and the fade
            EXPECT_EQ(drawn[2].texture, nullptr);
            EXPECT_EQ(DrawAlpha(drawn[2]), std::uint32_t((60 - update) / 60.0 * 255));
        }
        EXPECT_EQ(DrawAlpha(DrawsWith(drawn, second)[0]), 0u);
    }
    EXPECT_EQ(ending().state, EndingState::FirstPicture);
    driver->RunFrames(5);
    EXPECT_EQ(ending().state, EndingState::FirstPicture);

    // The first click starts the cross-fade: the second picture's alpha is 0 on that frame, then
    // k/30 for 30 updates; clicks meanwhile are ignored.
    EXPECT_EQ(DrawAlpha(DrawsWith(ClickFrame(790, 590), second)[0]), 0u);
    for (int k = 1; k <= 30; ++k) {
        std::vector<RecordedDraw> drawn = ClickFrame(790, 590);
        ASSERT_EQ(drawn.size(), 2u);
        EXPECT_EQ(drawn[0].texture, first);
        EXPECT_EQ(DrawAlpha(drawn[1]), std::uint32_t(float(k) * 0.033333335f * 255)) << k;
        EXPECT_EQ(ending().state, k < 30 ? EndingState::CrossFade : EndingState::SecondPicture);
    }
    EXPECT_EQ(DrawAlpha(DrawsWith(Frame(), second)[0]), 255u);
    EXPECT_FALSE(SlotPlaying(0));

    // The second click: the clear music and the epilogue from its frame 60 (T_EPI.amk has 64).
    for (int frame = 60; frame < 64; ++frame) {
        std::vector<RecordedDraw> drawn = DrawsWith(frame == 60 ? ClickFrame() : Frame(), epilogue);
        ASSERT_EQ(drawn.size(), 1u);
        EXPECT_EQ(ProbeFrame(drawn[0]), frame);
        EXPECT_EQ(ending().state, EndingState::Epilogue);
        EXPECT_TRUE(SlotPlaying(0));
    }
    // Frame 64 ends it: the fade-out draws the pictures and the white, never the epilogue.
    std::vector<RecordedDraw> drawn = Frame();
    EXPECT_EQ(ending().state, EndingState::FadingOut);
    EXPECT_EQ(drawn.size(), 2u);  // the white's level is still 0
    for (int level = 1; level <= 60; ++level) {
        drawn = Frame();
        EXPECT_TRUE(DrawsWith(drawn, epilogue).empty());
        ASSERT_EQ(drawn.size(), 3u);
        EXPECT_EQ(DrawAlpha(drawn[2]), std::uint32_t(level / 60.0 * 255));
    }
    EXPECT_TRUE(Frame().empty());  // the switch
    EXPECT_NE(dynamic_cast<NoticeScene*>(app().scene), nullptr);
    EXPECT_FALSE(SlotPlaying(0));
}

// An epilogue of 60 frames or fewer, whose start already lies at or past its end, ends on its
// first step instead of playing for ever.
TEST_F(EndingSceneTest, AShortEpilogueStillEnds) {
    for (int frameCount : {1, 60, 61, 100}) {
        SCOPED_TRACE(frameCount);
        WriteProbeAnim("T_EPI.amk", frameCount);
        Begin(&MakeScene<EndingScene>);
        ASSERT_EQ(driver->Start(), 1);
        RunTo(EndingState::FirstPicture);
        ClickFrame(1, 1);
        RunTo(EndingState::SecondPicture);
        ClickFrame(1, 1);
        ASSERT_EQ(ending().state, EndingState::Epilogue);
        EXPECT_EQ(RunTo(EndingState::FadingOut), frameCount > 61 ? frameCount - 60 : 1);
        driver.reset();
    }
}

}  // namespace
