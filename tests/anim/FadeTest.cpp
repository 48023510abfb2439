// Fades on the recording device: the level's steps, the end and trigger reports, the opacity
// drawn and the rectangle.

#include "anim/Fade.h"
#include "tests/anim/AnimFixture.h"

namespace {

class FadeTest : public AnimTest {
  protected:
    // The alpha byte drawn now, or -1 when nothing is drawn.
    int DrawnAlpha() {
        // The recording device keeps earlier draws, so a skipped draw shows as an unchanged count.
        std::size_t before = recording().draws.size();
        fade.Draw(device());
        if (recording().draws.size() == before)
            return -1;
        return static_cast<int>(recording().draws.back().Colour(0) >> 24);
    }
    Fade fade;
};

// The second argument of Start resets the level, here from 17 to the full 60. The 60th step
// reaches level 0 and turns the mode to Idle but still returns 1; only the call after it returns
// 0.
TEST_F(FadeTest, FromColourFallsOneLevelPerStepAndReportsTheEndAfterIt) {
    fade.level = 17;
    ASSERT_EQ(fade.Start(FadeMode::FromColour, 1), 1);
    EXPECT_EQ(DrawnAlpha(), 255);
    for (int k = 1; k <= 60; ++k) {
        ASSERT_EQ(fade.Step(0), 1) << k;
        ASSERT_EQ(fade.level, 60 - k);
    }
    EXPECT_EQ(fade.mode, FadeMode::Idle);
    EXPECT_EQ(fade.Step(0), 0);
    EXPECT_EQ(DrawnAlpha(), -1);
}

// The reset puts the level at 0, where nothing is drawn. After 30 of 60 steps the alpha is 255 *
// 30 / 60 = 127.5, cut to 127.
TEST_F(FadeTest, ToColourReachesHalfAfterHalfItsStepsAndStaysOpaque) {
    fade.level = 44;
    fade.Start(FadeMode::ToColour, 1);
    EXPECT_EQ(DrawnAlpha(), -1);
    for (int k = 0; k < 30; ++k)
        fade.Step(0);
    EXPECT_EQ(DrawnAlpha(), 127);
    while (fade.Step(0)) {
    }
    EXPECT_EQ(fade.level, 60);
    // The fade is idle by now, yet it is still drawn: drawing depends on the level and not on the
    // mode.
    EXPECT_EQ(DrawnAlpha(), 255);
    // Without reset a fade goes on from where it is.
    fade.Start(FadeMode::FromColour, 0);
    fade.Step(0);
    EXPECT_EQ(fade.level, 59);
}

TEST_F(FadeTest, TheTriggerLevelIsReportedOnceOnTheStepThatReachesIt) {
    // Step returns 0 both on reaching the trigger and once the fade is over, so a caller that
    // passes 1 must tell the two apart by other means, such as the mode.
    fade.SetTrigger(30);
    fade.Start(FadeMode::ToColour, 1);
    for (int k = 1; k <= 60; ++k)
        EXPECT_EQ(fade.Step(1), k == 30 ? 0 : 1) << k;
    EXPECT_EQ(fade.Step(1), 0);
    // Without the flag the trigger is not looked at.
    fade.Start(FadeMode::FromColour, 1);
    for (int k = 1; k <= 60; ++k)
        EXPECT_EQ(fade.Step(0), 1) << k;
}

TEST_F(FadeTest, AnUnknownModeIsRefusedAndChangesNothing) {
    fade.level = 12;
    fade.Start(FadeMode::FromColour, 0);
    EXPECT_EQ(fade.Start(3, 1), 0);
    EXPECT_EQ(fade.Start(-1, 1), 0);
    EXPECT_EQ(fade.level, 12);
    EXPECT_EQ(fade.mode, FadeMode::FromColour);
    // Idle is a valid mode, but the reset flag has no effect on the level with it.
    EXPECT_EQ(fade.Start(FadeMode::Idle, 1), 1);
    EXPECT_EQ(fade.level, 12);
    EXPECT_EQ(fade.Step(1), 0);
}

TEST_F(FadeTest, SetRectGivesTheCornersInStripOrderAndTheLowColourBits) {
    Fade fresh;
    EXPECT_EQ(fresh.vertices[3].x, 800.0f);
    EXPECT_EQ(fresh.vertices[3].y, 600.0f);
    EXPECT_EQ(fresh.colour, 0xFFFFFFu);
    EXPECT_EQ(fresh.duration, 60);
    EXPECT_EQ(fresh.triggerLevel, -1);

    // The arguments are left, top, width, height and colour: the right edge is 34 + 732 = 766 and
    // the bottom 162 + 264 = 426, with no half-pixel shift. 40201 is 0x9D09, and level 30 of 60
    // supplies the alpha byte 0x7F.
    fade.SetRect(34, 162, 732, 264, 40201);
    fade.level = 30;
    fade.Draw(device());
    const RecordedDraw& draw = recording().draws.at(0);
    EXPECT_EQ(draw.vertexFormat, static_cast<std::uint32_t>(VertexScreenPlain));
    EXPECT_EQ(draw.stride, 20u);
    EXPECT_EQ(draw.primitiveCount, 2u);
    EXPECT_EQ(draw.texture, nullptr);
    float corners[4][2] = {{34, 162}, {34, 426}, {766, 162}, {766, 426}};
    for (int v = 0; v < 4; ++v) {
        EXPECT_EQ(draw.Word(v, 0), corners[v][0]);
        EXPECT_EQ(draw.Word(v, 1), corners[v][1]);
        EXPECT_EQ(draw.Word(v, 3), 1.0f);
        EXPECT_EQ(draw.Colour(v), 0x7F009D09u);
    }
    // The top byte of the colour is dropped because the level alone decides the alpha.
    fade.SetRect(0, 0, 10, 10, 0xAB123456);
    EXPECT_EQ(fade.colour, 0x123456u);
}

TEST_F(FadeTest, AZeroDurationDrawsTransparentInsteadOfDividingByZero) {
    fade.SetDuration(0);
    fade.level = 5;
    // The rectangle is still drawn, with alpha 0; a skipped draw would give -1.
    EXPECT_EQ(DrawnAlpha(), 0);
}

}  // namespace
