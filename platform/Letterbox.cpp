/*
 * Computes in whole pixels where the picture lies in a drawable and maps points back through that
 * rectangle. PictureRect picks the smooth fit or the whole-number enlargement, and
 * ScaledClientSize applies the same choice to a window size cut to the available area. The point
 * mapping needs a rectangle made from the same sizes it is given.
 */
#include "platform/Letterbox.h"

#include <algorithm>
#include <cmath>

ScreenRect FitRect(int drawableWidth, int drawableHeight, int backWidth, int backHeight) {
    ScreenRect r;
    if (drawableWidth <= 0 || drawableHeight <= 0 || backWidth <= 0 || backHeight <= 0)
        return r;
    // Compare the aspects in integers so that an exact fit has no one-pixel bar.
    if (static_cast<long long>(drawableWidth) * backHeight <=
        static_cast<long long>(drawableHeight) * backWidth) {
        r.width = drawableWidth;
        r.height = static_cast<int>(static_cast<long long>(drawableWidth) * backHeight / backWidth);
    } else {
        r.height = drawableHeight;
        // For 800 x 600 in 1920 x 1080 the height limits: 1080 * 800 / 600 gives a width of 1440,
        // leaving bars of 240 on each side.
        r.width = static_cast<int>(static_cast<long long>(drawableHeight) * backWidth / backHeight);
    }
    r.x = (drawableWidth - r.width) / 2;
    r.y = (drawableHeight - r.height) / 2;
    return r;
}

int SharpScaleFactor(int drawableWidth, int drawableHeight, int backWidth, int backHeight) {
    if (backWidth <= 0 || backHeight <= 0)
        return 1;
    return std::max(1, std::min(drawableWidth / backWidth, drawableHeight / backHeight));
}

ScreenRect PictureRect(int drawableWidth, int drawableHeight, int backWidth, int backHeight,
                       bool sharp) {
    // The factor is never below 1, so a smaller drawable would get a picture larger than itself
    // with a negative offset.
    if (!sharp || drawableWidth < backWidth || drawableHeight < backHeight)
        return FitRect(drawableWidth, drawableHeight, backWidth, backHeight);
    int factor = SharpScaleFactor(drawableWidth, drawableHeight, backWidth, backHeight);
    ScreenRect r;
    r.width = backWidth * factor;
    r.height = backHeight * factor;
    r.x = (drawableWidth - r.width) / 2;
    r.y = (drawableHeight - r.height) / 2;
    return r;
}

void ScaledClientSize(int scale, bool sharp, int backWidth, int backHeight, int areaWidth,
                      int areaHeight, int& width, int& height) {
    width = backWidth;
    height = backHeight;
    if (scale <= 1)
        return;
    ScreenRect fit =
        PictureRect(std::min(areaWidth, backWidth * scale),
                    std::min(areaHeight, backHeight * scale), backWidth, backHeight, sharp);
    // A fit no wider than the back buffer keeps the unscaled size. Scale 3 in an area of 1920 x
    // 1040 gives 1386 x 1040 when smooth, but factor 1, thus 800 x 600, when sharp.
    if (fit.width > backWidth) {
        width = fit.width;
        height = fit.height;
    }
}

void DrawableToBackBuffer(const ScreenRect& picture, int drawableWidth, int drawableHeight,
                          int backWidth, int backHeight, double px, double py, int& x, int& y) {
    if (picture.width <= 0 || picture.height <= 0) {
        x = 0;
        y = 0;
        return;
    }
    // floor keeps points just left of or above the picture negative; a plain cast would round -0.5
    // to 0, onto the picture's edge.
    double bx = std::floor((px - picture.x) * backWidth / picture.width);
    double by = std::floor((py - picture.y) * backHeight / picture.height);
    bool inside = px >= 0 && py >= 0 && px < drawableWidth && py < drawableHeight;
    if (inside) {
        bx = std::clamp(bx, 0.0, static_cast<double>(backWidth - 1));
        by = std::clamp(by, 0.0, static_cast<double>(backHeight - 1));
    }
    x = static_cast<int>(bx);
    y = static_cast<int>(by);
}
