#include "app/Icon.h"

#include <array>

namespace {

// A 32 x 32 tile: ivory face with a rounded edge, a green back and a red dot, drawn at start-up
// so the binary carries no opaque picture data.
std::array<std::uint32_t, 32 * 32> DrawTileIcon() {
    std::array<std::uint32_t, 32 * 32> pixels{};
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            auto inside = [&](int left, int top, int right, int bottom, int radius) {
                if (x < left || x > right || y < top || y > bottom)
                    return false;
                int cx =
                    x < left + radius ? left + radius : (x > right - radius ? right - radius : x);
                int cy =
                    y < top + radius ? top + radius : (y > bottom - radius ? bottom - radius : y);
                int dx = x - cx, dy = y - cy;
                return dx * dx + dy * dy <= radius * radius;
            };
            std::uint32_t colour = 0;
            if (inside(6, 3, 27, 30, 4))
                colour = 0xFF1E7A46u;  // back
            if (inside(4, 1, 25, 27, 4))
                colour = 0xFFF6F0DCu;  // face
            int dx = x - 14, dy = y - 14;
            if (dx * dx + dy * dy <= 25)
                colour = 0xFFC8283Cu;  // dot
            pixels[y * 32 + x] = colour;
        }
    }
    return pixels;
}

}  // namespace

const IconImage* FindIcon(int id) {
    if (id != ApplicationIconId)
        return nullptr;
    static const std::array<std::uint32_t, 32 * 32> pixels = DrawTileIcon();
    static const IconImage image{32, 32, pixels.data()};
    return &image;
}
