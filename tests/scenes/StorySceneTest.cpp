#include "scenes/StoryScene.h"

#include "tests/scenes/SceneFixture.h"

namespace {

class StorySceneTest : public SceneTest {};

// Clicks change nothing; the points and the stage keep the App's values until the prologue's
// last frame, which stops the title music and sets up the match.
TEST_F(StorySceneTest, PointsAndStageAreSetOnlyWhenThePrologueEnds) {
    Begin(&MakeScene<StoryScene>);
    ASSERT_EQ(driver->Start(), 1);
    app().playerPoints = 5;
    app().opponentPoints = 7;
    app().stage = 3;
    ASSERT_EQ(app().sound.LoadSlot(0, "SYSTEM\\BGM_TITLE.WAV", 0, 1), 1);
    app().sound.Play(0, 1);
    auto* story = static_cast<StoryScene*>(app().scene);
    const DeviceTexture* back = app().renderer.Slot(0).Texture();
    const DeviceTexture* prologue = AnimTexture(story->story);
    // T_PRO.amk has 4 frames: updates 1 to 3 draw the background and frames 1 to 3.
    for (int update = 1; update <= 3; ++update) {
        std::vector<RecordedDraw> drawn = ClickFrame();
        ASSERT_EQ(drawn.size(), 2u);
        EXPECT_EQ(drawn[0].texture, back);
        EXPECT_EQ(drawn[1].texture, prologue);
        EXPECT_EQ(ProbeFrame(drawn[1]), update);
        EXPECT_EQ(app().playerPoints, 5);
        EXPECT_EQ(app().opponentPoints, 7);
        EXPECT_EQ(app().stage, 3);
        EXPECT_TRUE(SlotPlaying(0));
    }
    // The switch draws nothing. (The match follows; this folder lacks its files, so its load
    // fails and the program ends.)
    testing::internal::CaptureStderr();
    EXPECT_TRUE(Frame().empty());
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(app().playerPoints, 16000);
    EXPECT_EQ(app().opponentPoints, 16000);
    EXPECT_EQ(app().stage, 1);
    EXPECT_FALSE(SlotPlaying(0));
}

}  // namespace
