#include "scenes/TitleScene.h"

#include "scenes/StoryScene.h"
#include "tests/scenes/SceneFixture.h"

namespace {

class TitleSceneTest : public SceneTest {};

// The background scrolls 1, 2, ..., 159, 0, 1 from the first drawn frame on, as a plane seen
// through the title's camera with linear filtering; the filters are back to point after it.
TEST_F(TitleSceneTest, ScrollsDiagonallyThroughItsCameraWithLinearFiltering) {
    WriteProbeAnim("T_INTRO.amk", 400);
    Begin(&MakeScene<TitleScene>);
    ASSERT_EQ(driver->Start(), 1);
    auto* title = static_cast<TitleScene*>(app().scene);
    Matrix view = MatrixLookAtRH({0, -0.38f, 0.4347826f}, {0, -0.1f, 0}, {0, 1, 0});
    const DeviceTexture* back = app().renderer.Slot(0).Texture();
    for (int update = 1; update <= 162; ++update) {
        std::vector<RecordedDraw> drawn = DrawsWith(Frame(), back);
        ASSERT_EQ(drawn.size(), 1u);
        int expected = update % 160;
        ASSERT_EQ(title->scroll, expected);
        const RecordedDraw& draw = drawn[0];
        for (int i = 0; i < 16; ++i)
            EXPECT_EQ(draw.view.m[i / 4][i % 4], view.m[i / 4][i % 4]);
        EXPECT_EQ(draw.vertexFormat, VertexWorldTextured);
        // One pixel is 0.001 world units, measured from the screen's centre.
        EXPECT_FLOAT_EQ(draw.world.m[3][0], (-expected - 400) * 0.001f);
        EXPECT_FLOAT_EQ(draw.world.m[3][1], (300 + expected) * 0.001f);
        EXPECT_EQ(draw.stageStates.at(StageMinFilter), FilterLinear);
        EXPECT_EQ(draw.stageStates.at(StageMagFilter), FilterLinear);
        if (update == 1) {
            EXPECT_EQ(recording().stageStates.at(StageMinFilter), FilterPoint);
            EXPECT_EQ(recording().stageStates.at(StageMagFilter), FilterPoint);
        }
    }
}

// The intro plays to its end whatever the player clicks; the music plays meanwhile, the cursor
// is drawn only from the story's first frame on, and the music goes on into the story.
TEST_F(TitleSceneTest, TheIntroEndsTheTitleAndSwitchesTheCursorOn) {
    Begin(&MakeScene<TitleScene>);
    ASSERT_EQ(driver->Start(), 1);
    EXPECT_TRUE(SlotPlaying(0));
    EXPECT_EQ(app().renderer.waitForVBlank, 1);
    const DeviceTexture* cursor = app().renderer.Slot(CursorSlot).Texture();
    const DeviceTexture* intro = AnimTexture(static_cast<TitleScene*>(app().scene)->intro);
    // T_INTRO.amk has 5 frames: updates 1 to 4 draw frames 1 to 4, the 5th switches.
    for (int update = 1; update <= 4; ++update) {
        std::vector<RecordedDraw> drawn = ClickFrame(100, 100);
        ASSERT_EQ(DrawsWith(drawn, intro).size(), 1u);
        EXPECT_EQ(ProbeFrame(DrawsWith(drawn, intro)[0]), update);
        EXPECT_TRUE(DrawsWith(drawn, cursor).empty());
        EXPECT_EQ(app().cursorVisible, 0);
    }
    EXPECT_TRUE(Frame().empty());
    EXPECT_EQ(app().cursorVisible, 1);
    ASSERT_NE(dynamic_cast<StoryScene*>(app().scene), nullptr);
    std::vector<RecordedDraw> story = Frame();
    ASSERT_FALSE(story.empty());
    EXPECT_EQ(story.back().texture, cursor);
    EXPECT_TRUE(SlotPlaying(0));
}

}  // namespace
