#include "app/Icon.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// The program's icon, drawn at start-up so the binary carries no opaque picture data: a tile of
// the game (ivory face on a green body) bearing the face of Mike, the calico cat who is the
// opponent, in the colours of the data set. 64 x 64, each pixel the mean of 4 x 4 samples.
constexpr int Size = 64;
constexpr int Samples = 4;

struct Colour {
    float a, r, g, b;  // premultiplied, 0..1
};

Colour Solid(std::uint32_t rgb, float alpha = 1.0f) {
    return {alpha, alpha * ((rgb >> 16) & 0xFF) / 255.0f, alpha * ((rgb >> 8) & 0xFF) / 255.0f,
            alpha * (rgb & 0xFF) / 255.0f};
}

void Over(Colour& dst, const Colour& src) {
    float keep = 1 - src.a;
    dst = {src.a + dst.a * keep, src.r + dst.r * keep, src.g + dst.g * keep, src.b + dst.b * keep};
}

bool InRoundedRect(float x, float y, float left, float top, float right, float bottom, float r) {
    if (x < left || x > right || y < top || y > bottom)
        return false;
    float cx = std::clamp(x, left + r, right - r), cy = std::clamp(y, top + r, bottom - r);
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
}

bool InEllipse(float x, float y, float cx, float cy, float rx, float ry) {
    float dx = (x - cx) / rx, dy = (y - cy) / ry;
    return dx * dx + dy * dy <= 1;
}

// Whether (x, y) lies in the triangle a, b, c (either winding).
bool InTriangle(float x, float y, float ax, float ay, float bx, float by, float cx, float cy) {
    auto side = [&](float x0, float y0, float x1, float y1) {
        return (x1 - x0) * (y - y0) - (y1 - y0) * (x - x0);
    };
    float d1 = side(ax, ay, bx, by), d2 = side(bx, by, cx, cy), d3 = side(cx, cy, ax, ay);
    bool negative = d1 < 0 || d2 < 0 || d3 < 0;
    bool positive = d1 > 0 || d2 > 0 || d3 > 0;
    return !(negative && positive);
}

// The colour of the picture at one sample point, layer by layer from the back.
Colour Sample(float x, float y) {
    constexpr std::uint32_t Body = 0x1F8A5B, BodyDark = 0x0F5A39, Ivory = 0xFBF5E4, Edge = 0x8C7A55,
                            Ginger = 0xF0923A, Black = 0x2E2622, Fur = 0xFFFDF8, Pink = 0xF4A0B0,
                            Eye = 0x3E7A3A, Line = 0x4A3A30;
    Colour c{0, 0, 0, 0};
    // Every layer lies on the tile, and the cat's on its head: samples outside those boxes skip
    // the tests that cannot hit (the icon is drawn on the way to the first frame).
    if (x < 8 || x > 56 || y < 4 || y > 62)
        return c;
    if (InRoundedRect(x, y, 8, 4, 56, 62, 8))
        Over(c, Solid(y > 54 ? BodyDark : Body));
    if (InRoundedRect(x, y, 8, 4, 56, 53, 8))
        Over(c, Solid(InRoundedRect(x, y, 9.5f, 5.5f, 54.5f, 51.5f, 6.5f) ? Ivory : Edge));
    // The cat's head: ears, then the face with its patches, eyes, nose and whiskers.
    if (x < 12 || x > 52 || y < 10 || y > 52)
        return c;
    const float cx = 32, cy = 32;
    if (y < 27) {  // the ears
        if (InTriangle(x, y, 17, 26, 20, 11, 28, 21))
            Over(c, Solid(Line));
        if (InTriangle(x, y, 18.5f, 25, 20.5f, 13.5f, 26.5f, 21))
            Over(c, Solid(Ginger));
        if (InTriangle(x, y, 47, 26, 44, 11, 36, 21))
            Over(c, Solid(Line));
        if (InTriangle(x, y, 45.5f, 25, 43.5f, 13.5f, 37.5f, 21))
            Over(c, Solid(Black));
        if (InTriangle(x, y, 20.5f, 22, 21, 16, 25, 21) ||
            InTriangle(x, y, 43.5f, 22, 43, 16, 39, 21))
            Over(c, Solid(Pink));
    }
    if (InEllipse(x, y, cx, cy, 17, 14)) {
        Over(c, Solid(Line));
        if (InEllipse(x, y, cx, cy, 15.8f, 12.8f)) {
            Over(c, Solid(Fur));
            if (InEllipse(x, y, 20, 24, 9, 8))
                Over(c, Solid(Ginger));
            if (InEllipse(x, y, 46, 23, 7, 7))
                Over(c, Solid(Black));
        }
    }
    for (float ex : {25.0f, 39.0f}) {
        if (y < 27 || y > 35)
            break;
        if (InEllipse(x, y, ex, 31, 3.0f, 3.6f))
            Over(c, Solid(Eye));
        if (InEllipse(x, y, ex, 31, 1.2f, 3.0f))
            Over(c, Solid(Black));
        if (InEllipse(x, y, ex + 0.8f, 29.6f, 0.8f, 0.8f))
            Over(c, Solid(0xFFFFFF));
    }
    if (InEllipse(x, y, 21, 36, 2.6f, 1.8f) || InEllipse(x, y, 43, 36, 2.6f, 1.8f))
        Over(c, Solid(Pink, 0.6f));
    if (InTriangle(x, y, 30.5f, 35, 33.5f, 35, 32, 37))
        Over(c, Solid(0xE06A80));
    // Whiskers: thin lines reaching past the face.
    for (float side : {-1.0f, 1.0f}) {
        if (y < 31 || y > 40)
            break;
        for (float k : {-1.0f, 1.0f}) {
            float x0 = cx + side * 7, y0 = 37 + k * 1.2f, x1 = cx + side * 19, y1 = 35.5f + k * 3;
            float t = std::clamp(((x - x0) * (x1 - x0) + (y - y0) * (y1 - y0)) /
                                     ((x1 - x0) * (x1 - x0) + (y1 - y0) * (y1 - y0)),
                                 0.0f, 1.0f);
            float dx = x - (x0 + t * (x1 - x0)), dy = y - (y0 + t * (y1 - y0));
            if (dx * dx + dy * dy < 0.3f)
                Over(c, Solid(Line));
        }
    }
    // A small red collar under the chin with a gold bell.
    if (InEllipse(x, y, cx, 47.5f, 9, 2.2f) && y > 46)
        Over(c, Solid(0xD9412B));
    if (InEllipse(x, y, cx, 49, 2.6f, 2.6f))
        Over(c, Solid(0xE3B34A));
    return c;
}

std::array<std::uint32_t, Size * Size> DrawIcon() {
    std::array<std::uint32_t, Size * Size> pixels{};
    for (int py = 0; py < Size; ++py) {
        for (int px = 0; px < Size; ++px) {
            Colour sum{0, 0, 0, 0};
            for (int sy = 0; sy < Samples; ++sy)
                for (int sx = 0; sx < Samples; ++sx) {
                    Colour s = Sample(px + (sx + 0.5f) / Samples, py + (sy + 0.5f) / Samples);
                    sum = {sum.a + s.a, sum.r + s.r, sum.g + s.g, sum.b + s.b};
                }
            float n = Samples * Samples;
            float a = sum.a / n;
            auto channel = [&](float premultiplied) {
                return static_cast<std::uint32_t>(
                    std::lround(a > 0 ? std::min(1.0f, premultiplied / n / a) * 255 : 0));
            };
            pixels[py * Size + px] = static_cast<std::uint32_t>(std::lround(a * 255)) << 24 |
                                     channel(sum.r) << 16 | channel(sum.g) << 8 | channel(sum.b);
        }
    }
    return pixels;
}

}  // namespace

const IconImage* FindIcon(int id) {
    if (id != ApplicationIconId)
        return nullptr;
    static const std::array<std::uint32_t, Size* Size> pixels = DrawIcon();
    static const IconImage image{Size, Size, pixels.data()};
    return &image;
}
