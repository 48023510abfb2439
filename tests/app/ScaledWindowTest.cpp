// The headless window enlarged as a player enlarges it or asks for it: where a pointer position
// lands on the back buffer, and the size a scaled window keeps.

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/DisplaySettings.h"
#include "platform/NativeWindow.h"
#include "tests/driver/TestDriver.h"

namespace {

SDL_Window* Sdl(WindowHandle window) {
    return static_cast<SDL_Window*>(NativeWindowSdl(window));
}

// The back-buffer point of a pointer at (x, y) of the window, as the game's message gives it.
bool MapPointer(int x, int y, int& bx, int& by) {
    Message m;
    while (PeekNativeMessage(m)) {
    }
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    SDL_PushEvent(&event);
    while (PeekNativeMessage(m)) {
        if (m.message != MessageMouseMove)
            continue;
        bx = static_cast<std::int16_t>(m.lParam & 0xFFFF);
        by = static_cast<std::int16_t>((m.lParam >> 16) & 0xFFFF);
        return true;
    }
    return false;
}

// In a window of 1700 x 1300 the smooth picture fills the width (1700 x 1275, 12 down), the sharp
// one is twice the back buffer (1600 x 1200, 50 in from each side): the pointer maps onto each
// as it is shown.
TEST(ScaledWindow, ThePointerMapsOntoThePictureAsItIsShown) {
    TestDriver driver(nullptr);
    SDL_SetWindowSize(Sdl(driver.window), 1700, 1300);
    int w = 0, h = 0;
    SDL_GetWindowSizeInPixels(Sdl(driver.window), &w, &h);
    if (w != 1700 || h != 1300) {
        SDL_SetWindowSize(Sdl(driver.window), 800, 600);
        GTEST_SKIP() << "the headless window stays " << w << "x" << h;
    }
    struct Case {
        bool sharp;
        int x, y;
        int bx, by;
    } cases[] = {
        {false, 60, 100, 28, 41},     {false, 1699, 1287, 799, 599}, {true, 60, 100, 5, 25},
        {true, 1649, 1249, 799, 599}, {true, 20, 20, 0, 0},  // on the bars: the picture's edge
    };
    for (const Case& c : cases) {
        SetDisplaySettings({1, c.sharp});
        int bx = -1, by = -1;
        ASSERT_TRUE(MapPointer(c.x, c.y, bx, by));
        EXPECT_EQ(bx, c.bx) << (c.sharp ? "sharp " : "") << c.x << "," << c.y;
        EXPECT_EQ(by, c.by) << (c.sharp ? "sharp " : "") << c.x << "," << c.y;
    }
    SetDisplaySettings({});
    SDL_SetWindowSize(Sdl(driver.window), 800, 600);
}

// The game places its window by the client size it knows (800 x 600); a window the player asked
// to be scaled keeps its larger size when the game does so.
TEST(ScaledWindow, PlacingAScaledWindowKeepsItsSize) {
    TestDriver driver(nullptr);
    SetDisplaySettings({2, false});
    MoveNativeWindow(driver.window, 0, 0, 800, 600);
    int w = 0, h = 0;
    SDL_GetWindowSize(Sdl(driver.window), &w, &h);
    int outerW, outerH, clientW, clientH;
    GetNativeWindowSizes(driver.window, outerW, outerH, clientW, clientH);
    SetDisplaySettings({});
    MoveNativeWindow(driver.window, 0, 0, 800, 600);
    EXPECT_GT(w, 800);
    EXPECT_EQ(w * 600, h * 800) << w << "x" << h;
    EXPECT_EQ(clientW, 800) << "the game's client size is still the back buffer's";
    EXPECT_EQ(clientH, 600);
    SDL_GetWindowSize(Sdl(driver.window), &w, &h);
    EXPECT_EQ(w, 800) << "unscaled again";
}

}  // namespace
