#pragma once
// The game's screen in back-buffer pixels: fixed, whatever the window or the display.

constexpr int ScreenWidth = 800;
constexpr int ScreenHeight = 600;
