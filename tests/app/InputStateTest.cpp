/*
 * Feeds presses, moves and releases straight into an InputState and checks the looks and clicks
 * that result. The three mouse calls change the button states; a finished click then waits inside
 * the object until TakeClicked hands over its id. Each call carries its own coordinates, so the
 * order of calls in a test is the whole scenario. Drawing goes through a virtual call, which a
 * subclass records instead of rendering.
 */
#include "app/InputState.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using S = ButtonState;

class RecordingInput : public InputState {
  public:
    // Ignores its last argument, so the fixture can add its buttons with a null pointer.
    int DrawButton(int x, int y, int, int, int sprite, void*) override {
        drawn.push_back({x, y, sprite});
        return 1;
    }
    struct Drawn {
        int x, y, sprite;
    };
    std::vector<Drawn> drawn;
};

// Button 0 covers x 100 to 149 and y 100 to 119, button 1 x 130 to 179 and y 110 to 129. The point
// (110, 105) lies in button 0 alone, (10, 10) in neither.
class Buttons : public ::testing::Test {
  protected:
    void SetUp() override {
        input.AddButton(1, 100, 100, 50, 20, nullptr, 10, 11, 12, 13);  // index 0
        input.AddButton(2, 130, 110, 50, 20, nullptr, 20, -1, -1, -1);  // overlaps 0
    }
    // Takes the index in order of adding, not the id: Look(0) is the button whose id is 1.
    S Look(int index) { return input.ButtonAt(index).state; }
    RecordingInput input;
};

TEST_F(Buttons, SlidingOffAndBackOnStillClicks) {
    std::vector<S> looks;
    input.OnPress(110, 105);
    looks.push_back(Look(0));
    // The press keeps its hold on button 0 while the pointer is away; only the look falls back.
    input.OnMouseMove(10, 10);
    looks.push_back(Look(0));
    input.OnMouseMove(110, 105);
    looks.push_back(Look(0));
    EXPECT_EQ(input.OnRelease(110, 105), 1);
    looks.push_back(Look(0));
    EXPECT_EQ(looks, (std::vector<S>{S::Down, S::Normal, S::Down, S::Hover}));
    int id = 0;
    EXPECT_EQ(input.TakeClicked(id), 1);
    EXPECT_EQ(id, 1);
    EXPECT_EQ(input.TakeClicked(id), 0);  // taken once
}

TEST_F(Buttons, ReleasingOffTheButtonCancels) {
    input.OnPress(110, 105);
    input.OnMouseMove(10, 10);
    EXPECT_EQ(input.OnRelease(10, 10), -1);
    EXPECT_EQ(Look(0), S::Normal);
    int id;
    EXPECT_EQ(input.TakeClicked(id), 0);
}

TEST_F(Buttons, APressOnEmptySpaceLightsNothingUntilReleased) {
    EXPECT_EQ(input.OnPress(10, 10), 0);
    EXPECT_EQ(input.OnMouseMove(110, 105), 0);
    EXPECT_EQ(Look(0), S::Normal);
    EXPECT_EQ(input.OnRelease(110, 105), -1);
    EXPECT_EQ(Look(0), S::Normal);
    // The release left the button Normal although the pointer was on it; it takes another move to
    // light it.
    EXPECT_EQ(input.OnMouseMove(111, 105), 1);
    EXPECT_EQ(Look(0), S::Hover);
}

TEST_F(Buttons, TheFirstAddedOfTwoOverlappingButtonsTakesThePress) {
    // Both buttons cover (140, 115), so only the order of adding decides.
    EXPECT_EQ(input.OnPress(140, 115), 1);
    EXPECT_EQ(Look(0), S::Down);
    EXPECT_EQ(Look(1), S::Normal);
    EXPECT_EQ(input.OnRelease(140, 115), 1);
}

TEST_F(Buttons, DisabledButtonsNeverLightTakeOrClick) {
    EXPECT_EQ(input.DisableButton(1), 1);
    EXPECT_EQ(input.DisableButton(99), 0);
    EXPECT_EQ(input.OnMouseMove(110, 105), 0);
    EXPECT_EQ(Look(0), S::Disabled);
    EXPECT_EQ(input.OnPress(110, 105), 0);
    EXPECT_EQ(input.OnRelease(110, 105), -1);
    // Disabled while the press lasts: sliding over it does not wake it, nor does the release.
    input.EnableButton(1);
    input.OnPress(110, 105);
    input.DisableButton(1);
    input.OnMouseMove(10, 10);
    input.OnMouseMove(110, 105);
    EXPECT_EQ(Look(0), S::Disabled);
    EXPECT_EQ(input.OnRelease(110, 105), -1);
    // Reset brings disabled buttons back.
    input.DisableAll();
    input.Reset();
    EXPECT_EQ(Look(0), S::Normal);
    EXPECT_EQ(Look(1), S::Normal);
}

TEST_F(Buttons, APressDropsAnUntakenClick) {
    input.OnPress(110, 105);
    input.OnRelease(110, 105);
    // Even a press that hits no button clears the waiting click.
    input.OnPress(10, 10);
    int id;
    EXPECT_EQ(input.TakeClicked(id), 0);
}

TEST_F(Buttons, AClickOnAButtonDisabledBeforeItIsTakenCountsForNothing) {
    int id = -1;
    input.OnPress(110, 105);
    input.OnRelease(110, 105);
    input.DisableButton(2);  // another button: the click stays
    EXPECT_EQ(input.TakeClicked(id), 1);
    EXPECT_EQ(id, 1);
    // Enabled again before the click is taken, as a turn's buttons are: still nothing.
    input.EnableButton(2);
    input.OnPress(110, 105);
    input.OnRelease(110, 105);
    input.DisableButton(1);
    input.EnableButton(1);
    EXPECT_EQ(input.TakeClicked(id), 0);
    input.OnPress(110, 105);
    input.OnRelease(110, 105);
    input.DisableAll();
    EXPECT_EQ(input.TakeClicked(id), 0);
}

TEST_F(Buttons, EdgesAreHalfOpen) {
    struct Case {
        int x, y;
        bool inside;
    } cases[] = {{100, 100, true},  {149, 119, true}, {150, 105, false},
                 {110, 120, false}, {99, 105, false}, {110, 99, false}};
    // With left 100 and width 50, x 149 is the last column inside and 150 the first outside; with
    // top 100 and height 20, y 119 is in and 120 out.
    for (const Case& c : cases) {
        EXPECT_EQ(input.ButtonAt(0).Contains(c.x, c.y), c.inside) << c.x << "," << c.y;
    }
}

TEST_F(Buttons, DrawsTheSpriteOfEachLookAndDefaultsMissingLooks) {
    input.OnMouseMove(110, 105);  // 0 Hover
    input.DisableButton(2);
    input.DrawButtons();
    ASSERT_EQ(input.drawn.size(), 2u);
    // Button 0 was added with sprites 10, 11, 12 and 13; Hover picks the third.
    EXPECT_EQ(input.drawn[0].sprite, 12);
    EXPECT_EQ(input.drawn[1].sprite, 20);  // disabled look defaults to the normal picture
    EXPECT_EQ(input.drawn[1].x, 130);
    input.Clear();
    EXPECT_EQ(input.Count(), 0);
}

}  // namespace
