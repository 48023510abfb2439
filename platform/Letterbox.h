#pragma once
// Where the 800 x 600 back buffer is shown inside a drawable of another size (full screen, or a
// window the player enlarged): scaled to fit with its aspect kept, centred, with black bars.
// Shared by the presenter, the mouse mapping and the window's opening size.

struct ScreenRect {
    int x = 0, y = 0, width = 0, height = 0;
};

// The largest rectangle of the back buffer's aspect that fits the drawable, centred.
ScreenRect FitRect(int drawableWidth, int drawableHeight, int backWidth, int backHeight);

// The largest whole-number factor by which the back buffer fits the drawable (at least 1): the
// picture is first enlarged by it with nearest sampling, so pixels stay crisp and even, and only
// the rest of the way with linear filtering.
int SharpScaleFactor(int drawableWidth, int drawableHeight, int backWidth, int backHeight);

// Where the picture goes: FitRect, or when `sharp` the largest whole-number enlargement that
// fits, centred (a drawable smaller than the back buffer still gets the picture fitted).
ScreenRect PictureRect(int drawableWidth, int drawableHeight, int backWidth, int backHeight,
                       bool sharp);

// The client size of a window opened at `scale` times the back buffer within an area of
// `areaWidth` x `areaHeight`: as asked when it fits, else the largest size of the back buffer's
// aspect that does (a whole multiple when `sharp`), never below the back buffer itself.
void ScaledClientSize(int scale, bool sharp, int backWidth, int backHeight, int areaWidth,
                      int areaHeight, int& width, int& height);

// Maps a point of the drawable onto the back buffer. Points on the bars are clamped to its
// edge, so the pointer never leaves the picture; points outside the drawable (reported while
// the mouse is captured) map on beyond it, as they come.
void DrawableToBackBuffer(const ScreenRect& picture, int drawableWidth, int drawableHeight,
                          int backWidth, int backHeight, double px, double py, int& x, int& y);
