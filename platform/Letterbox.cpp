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

void DrawableToBackBuffer(const ScreenRect& fit, int backWidth, int backHeight, double px,
                          double py, int& x, int& y) {
    if (fit.width <= 0 || fit.height <= 0) {
        x = 0;
        y = 0;
        return;
    }
    double bx = std::floor((px - fit.x) * backWidth / fit.width);
    double by = std::floor((py - fit.y) * backHeight / fit.height);
    x = static_cast<int>(std::clamp(bx, 0.0, static_cast<double>(backWidth - 1)));
    y = static_cast<int>(std::clamp(by, 0.0, static_cast<double>(backHeight - 1)));
}
