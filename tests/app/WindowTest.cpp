/*
 * Checks the window procedure and its table of message handlers, the system cursor's count, the
 * arithmetic that fits the 800 x 600 picture into a larger or smaller area, and the reading of the
 * display settings. The window tests start a TestDriver for its headless window and look at
 * results through the message queue. Handlers, queue and cursor count outlive a single test, so
 * those tests first empty, measure or zero what they share. The picture and settings tests pass
 * plain numbers and strings and need no window.
 */
#include "app/Window.h"

#include <gtest/gtest.h>

#include "platform/DisplaySettings.h"
#include "platform/Letterbox.h"
#include "tests/driver/TestDriver.h"

namespace {

// Counts the runs of Second, to show that one message reaches the handler once.
int calls = 0;
std::intptr_t First(WindowHandle, std::uintptr_t, std::intptr_t) {
    return 1;
}
std::intptr_t Second(WindowHandle, std::uintptr_t, std::intptr_t) {
    return ++calls, 2;
}

// Reads the queue to its end even after a quit is found, so the next call sees just what was
// posted in between. Other messages are thrown away.
bool QuitPosted() {
    Message m;
    bool quit = false;
    while (PeekNativeMessage(m))
        quit |= m.message == MessageQuit;
    return quit;
}

TEST(Window, ProcedureClosesOnlyForTheCloseCommand) {
    TestDriver driver(nullptr);  // the headless window
    // Drops whatever starting the window left in the queue; a quit among it would fail the first
    // check.
    QuitPosted();
    EXPECT_EQ(Window::Procedure(driver.window, MessageSystemCommand, 61472, 0), 0);  // minimise
    EXPECT_FALSE(QuitPosted());
    EXPECT_EQ(Window::Procedure(driver.window, MessageSystemCommand, SystemCommandClose, 0), 0);
    EXPECT_TRUE(QuitPosted());
    // Destroying the window posts a quit too. The check above has emptied the queue, so this one
    // cannot be the close command's.
    Window::Procedure(driver.window, MessageDestroy, 0, 0);
    EXPECT_TRUE(QuitPosted());
}

TEST(Window, ASecondHandlerForAMessageReplacesTheFirst) {
    // Handlers registered elsewhere may already be there, so the size is compared with this one.
    // Message 40000 must have no handler yet for the growth to be exactly one.
    std::size_t before = Window::handlers.size();
    Window::SetMessageHandler(40000, &First);
    Window::SetMessageHandler(40000, &Second);
    EXPECT_EQ(Window::handlers.size(), before + 1);
    EXPECT_EQ(Window::Procedure(nullptr, 40000, 0, 0), 2);
    EXPECT_EQ(calls, 1);
}

TEST(Window, TheHeadlessWindowHasAnExactClientArea) {
    TestDriver driver(nullptr);
    int outerW, outerH, clientW, clientH;
    GetNativeWindowSizes(driver.window, outerW, outerH, clientW, clientH);
    EXPECT_EQ(clientW, 800);
    EXPECT_EQ(clientH, 600);
    EXPECT_EQ(Window::clientWidth, 800);
}

// The cursor is hidden while the count is below 0. A call takes at least one step, even when
// nothing needs to change, and goes on until the sign is right.
TEST(SystemCursor, EachCallMovesTheCountUntilTheCursorReallyChanges) {
    int start = ChangeCursorCount(0);
    // Earlier code may have left any count, so it is brought to 0 first. A change of 0 just reads
    // it.
    ChangeCursorCount(-start);  // count 0
    ShowSystemCursor(0);
    ShowSystemCursor(0);
    EXPECT_EQ(ChangeCursorCount(0), -2);
    // One call to show makes up for both calls to hide: -2 goes up to 0, not to -1.
    ShowSystemCursor(1);
    EXPECT_EQ(ChangeCursorCount(0), 0);
    ChangeCursorCount(-3);
    ShowSystemCursor(1);
    EXPECT_EQ(ChangeCursorCount(0), 0);
    ChangeCursorCount(2);
    // From 2 the count passes 1 and 0, where the cursor still shows, and stops at -1.
    ShowSystemCursor(0);
    EXPECT_EQ(ChangeCursorCount(0), -1);
}

TEST(Letterbox, FitsKeepsAspectAndMapsTheMouseBack) {
    struct Case {
        int w, h;
        ScreenRect fit;
        int factor;
    } cases[] = {
        {800, 600, {0, 0, 800, 600}, 1},     {1920, 1080, {240, 0, 1440, 1080}, 1},
        {1600, 1200, {0, 0, 1600, 1200}, 2}, {3840, 2160, {480, 0, 2880, 2160}, 3},
        {1280, 1024, {0, 32, 1280, 960}, 1}, {640, 480, {0, 0, 640, 480}, 1},
    };
    // The tighter side sets the scale: 1920 x 1080 allows 2.4 across but 1.8 down, giving 1440 x
    // 1080 with bars of 240. The sharp factor is the whole part of that scale, but at least 1, as
    // 640 x 480 shows.
    for (const Case& c : cases) {
        ScreenRect r = FitRect(c.w, c.h, 800, 600);
        EXPECT_EQ(r.x, c.fit.x) << c.w;
        EXPECT_EQ(r.y, c.fit.y) << c.w;
        EXPECT_EQ(r.width, c.fit.width) << c.w;
        EXPECT_EQ(r.height, c.fit.height) << c.w;
        EXPECT_EQ(SharpScaleFactor(c.w, c.h, 800, 600), c.factor) << c.w;
    }
    ScreenRect wide = FitRect(1920, 1080, 800, 600);
    struct Point {
        double px, py;
        int x, y;
    } points[] = {
        {240, 0, 0, 0},         {960, 540, 400, 300},
        {1919, 1079, 799, 599}, {10, 1000, 0, 555},  // on the bar: clamped to the picture's edge
        {-36, 1170, -154, 650},                      // outside the drawable (captured): as it comes
        {1920, 540, 933, 300},                       // the first point past it is outside too
    };
    // At scale 1.8 with a bar of 240, 960 gives (960 - 240) / 1.8 = 400. Results round down, also
    // below zero: -36 gives -153.3 and so -154, where cutting off the fraction would give -153.
    for (const Point& p : points) {
        int x, y;
        DrawableToBackBuffer(wide, 1920, 1080, 800, 600, p.px, p.py, x, y);
        EXPECT_EQ(x, p.x) << p.px;
        EXPECT_EQ(y, p.y) << p.px;
    }
    // One to one: every point, outside ones too, is its own.
    int x, y;
    DrawableToBackBuffer(FitRect(800, 600, 800, 600), 800, 600, 800, 600, -30, 700, x, y);
    EXPECT_EQ(x, -30);
    EXPECT_EQ(y, 700);
}

// Sharp scaling keeps whole factors, centred, and fits what is smaller than the back buffer.
TEST(Letterbox, SharpPicturesUseWholeFactorsOnly) {
    struct Case {
        int w, h;
        ScreenRect picture;
    } cases[] = {
        {1920, 1080, {560, 240, 800, 600}},   {1700, 1300, {50, 50, 1600, 1200}},
        {3840, 2160, {720, 180, 2400, 1800}}, {640, 480, {0, 0, 640, 480}},
        {1920, 500, {627, 0, 666, 500}},  // one side smaller is enough to fit
        {700, 1300, {0, 387, 700, 525}},
    };
    // 3840 x 2160 holds the picture 3 times, 2400 x 1800, leaving 720 and 180 at the sides. In
    // 1920 x 500 the scale falls to 500 / 600, and the width of 666.7 is cut to 666.
    for (const Case& c : cases) {
        ScreenRect r = PictureRect(c.w, c.h, 800, 600, true);
        EXPECT_EQ(r.x, c.picture.x) << c.w;
        EXPECT_EQ(r.y, c.picture.y) << c.w;
        EXPECT_EQ(r.width, c.picture.width) << c.w;
        EXPECT_EQ(r.height, c.picture.height) << c.w;
    }
}

// The window's opening size for --scale N within the usable area left by panels and frame.
TEST(Letterbox, ScaledWindowsFitTheUsableArea) {
    struct Case {
        int scale;
        bool sharp;
        int areaW, areaH;
        int w, h;
    } cases[] = {
        {1, false, 3840, 2160, 800, 600},   {2, false, 3840, 2160, 1600, 1200},
        {8, false, 3840, 2100, 2800, 2100}, {8, true, 3840, 2100, 2400, 1800},
        {2, false, 1920, 1050, 1400, 1050}, {2, true, 1920, 1050, 800, 600},
        {3, false, 700, 500, 800, 600},
    };
    // A scale too large for the area shrinks to what fits: 8 in 3840 x 2100 becomes 3.5, or 3 when
    // sharp. It does not go below 1, so an area of 700 x 500 still gets 800 x 600.
    for (const Case& c : cases) {
        int w, h;
        ScaledClientSize(c.scale, c.sharp, 800, 600, c.areaW, c.areaH, w, h);
        EXPECT_EQ(w, c.w) << c.scale << " " << c.areaH;
        EXPECT_EQ(h, c.h) << c.scale << " " << c.areaH;
    }
}

TEST(DisplaySettings, TheLaunchersVariablesAreReadStrictly) {
    struct Case {
        const char* scale;
        const char* sharp;
        int expectScale;
        bool expectSharp;
    } cases[] = {
        {nullptr, nullptr, 1, false}, {"2", "1", 2, true},       {"8", "", 8, false},
        {"9", "0", 1, false},         {"0", "yes", 1, true},     {"12", nullptr, 1, false},
        {"", nullptr, 1, false},      {"3x", nullptr, 1, false},
    };
    // A scale is one digit from 1 to 8; anything else gives 1, not the nearest limit, so "9" does
    // not become 8. Sharp is on for text other than "0" or the empty string.
    for (const Case& c : cases) {
        DisplaySettings settings = ParseDisplaySettings(c.scale, c.sharp);
        EXPECT_EQ(settings.scale, c.expectScale) << (c.scale ? c.scale : "unset");
        EXPECT_EQ(settings.sharp, c.expectSharp) << (c.sharp ? c.sharp : "unset");
    }
}

}  // namespace
