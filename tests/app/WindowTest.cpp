#include "app/Window.h"

#include <gtest/gtest.h>

#include "platform/Letterbox.h"
#include "tests/driver/TestDriver.h"

namespace {

int calls = 0;
std::intptr_t First(WindowHandle, std::uintptr_t, std::intptr_t) {
    return 1;
}
std::intptr_t Second(WindowHandle, std::uintptr_t, std::intptr_t) {
    return ++calls, 2;
}

bool QuitPosted() {
    Message m;
    bool quit = false;
    while (PeekNativeMessage(m))
        quit |= m.message == MessageQuit;
    return quit;
}

TEST(Window, ProcedureClosesOnlyForTheCloseCommand) {
    TestDriver driver(nullptr);  // the headless window
    QuitPosted();
    EXPECT_EQ(Window::Procedure(driver.window, MessageSystemCommand, 61472, 0), 0);  // minimise
    EXPECT_FALSE(QuitPosted());
    EXPECT_EQ(Window::Procedure(driver.window, MessageSystemCommand, SystemCommandClose, 0), 0);
    EXPECT_TRUE(QuitPosted());
    Window::Procedure(driver.window, MessageDestroy, 0, 0);
    EXPECT_TRUE(QuitPosted());
}

TEST(Window, ASecondHandlerForAMessageReplacesTheFirst) {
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

TEST(SystemCursor, EachCallMovesTheCountUntilTheCursorReallyChanges) {
    int start = ChangeCursorCount(0);
    ChangeCursorCount(-start);  // count 0
    ShowSystemCursor(0);
    ShowSystemCursor(0);
    EXPECT_EQ(ChangeCursorCount(0), -2);
    ShowSystemCursor(1);
    EXPECT_EQ(ChangeCursorCount(0), 0);
    ChangeCursorCount(-3);
    ShowSystemCursor(1);
    EXPECT_EQ(ChangeCursorCount(0), 0);
    ChangeCursorCount(2);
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
    for (const Case& c : cases) {
        ScreenRect r = FitRect(c.w, c.h, 800, 600);
        EXPECT_EQ(r.x, c.fit.x) << c.w;
        EXPECT_EQ(r.y, c.fit.y) << c.w;
        EXPECT_EQ(r.width, c.fit.width) << c.w;
        EXPECT_EQ(r.height, c.fit.height) << c.w;
        EXPECT_EQ(SharpScaleFactor(c.w, c.h, 800, 600), c.factor) << c.w;
    }
    ScreenRect wide = FitRect(1920, 1080, 800, 600);
    int x, y;
    DrawableToBackBuffer(wide, 800, 600, 240, 0, x, y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    DrawableToBackBuffer(wide, 800, 600, 960, 540, x, y);
    EXPECT_EQ(x, 400);
    EXPECT_EQ(y, 300);
    DrawableToBackBuffer(wide, 800, 600, 10, 2000, x, y);  // on the bar: clamped
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 599);
    DrawableToBackBuffer(wide, 800, 600, 1919, 1079, x, y);
    EXPECT_EQ(x, 799);
    EXPECT_EQ(y, 599);
}

}  // namespace
