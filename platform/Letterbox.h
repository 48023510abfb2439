#pragma once
// Where the 800 x 600 back buffer is shown inside a drawable of another size: scaled to fit
// with its aspect kept, centred, with black bars. Shared by the presenter and the mouse mapping.

struct ScreenRect {
    int x = 0, y = 0, width = 0, height = 0;
};

// The largest rectangle of the back buffer's aspect that fits the drawable, centred.
ScreenRect FitRect(int drawableWidth, int drawableHeight, int backWidth, int backHeight);

// The largest whole-number factor by which the back buffer fits the drawable (at least 1): the
// picture is first enlarged by it with nearest sampling, so pixels stay crisp and even, and only
// the rest of the way with linear filtering.
int SharpScaleFactor(int drawableWidth, int drawableHeight, int backWidth, int backHeight);

// Maps a point of the drawable onto the back buffer; points on the bars are clamped to its edge.
void DrawableToBackBuffer(const ScreenRect& fit, int backWidth, int backHeight, double px,
                          double py, int& x, int& y);
