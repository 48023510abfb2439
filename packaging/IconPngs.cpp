// Writes the program's own icon (the drawing the window shows) as PNG files for the desktop's
// icon theme, one per size, each pixel the area mean of the source pixels it covers.
// Usage: tilegame_icons <output folder> <size>...   writes <folder>/<size>x<size>/tilegame.png

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/Icon.h"
#include "platform/gfx/image/ImageWriter.h"
#include "tools/datakit/MstWriter.h"

namespace {

struct Premultiplied {
    double a = 0, r = 0, g = 0, b = 0;
};

Premultiplied Unpack(std::uint32_t argb) {
    double a = (argb >> 24) / 255.0;
    return {a, a * ((argb >> 16) & 0xFF), a * ((argb >> 8) & 0xFF), a * (argb & 0xFF)};
}

// The mean of the source over the square of the output pixel (ox, oy), weighted by overlap, so a
// downscale keeps the drawing's balance and an upscale repeats pixels sharply.
Premultiplied AreaMean(const IconImage& icon, int size, int ox, int oy) {
    double scale = static_cast<double>(icon.width) / size;
    double x0 = ox * scale, x1 = (ox + 1) * scale, y0 = oy * scale, y1 = (oy + 1) * scale;
    Premultiplied sum;
    double area = 0;
    for (int sy = static_cast<int>(y0); sy < icon.height && sy < y1; ++sy) {
        double h = std::min<double>(sy + 1, y1) - std::max<double>(sy, y0);
        for (int sx = static_cast<int>(x0); sx < icon.width && sx < x1; ++sx) {
            double w = (std::min<double>(sx + 1, x1) - std::max<double>(sx, x0)) * h;
            Premultiplied p = Unpack(icon.pixels[sy * icon.width + sx]);
            sum = {sum.a + w * p.a, sum.r + w * p.r, sum.g + w * p.g, sum.b + w * p.b};
            area += w;
        }
    }
    return {sum.a / area, sum.r / area, sum.g / area, sum.b / area};
}

// The straight-alpha texel of a premultiplied mean: a byte of alpha, then each colour
// divided back out of the rounded alpha.
std::uint32_t Straight(const Premultiplied& p) {
    auto byte = [](double v) { return static_cast<std::uint32_t>(v + 0.5) & 0xFF; };
    std::uint32_t a = byte(p.a * 255);
    if (a == 0)
        return 0;
    auto colour = [&](double c) { return (byte(c) * 255 + a / 2) / a; };  // c <= 255 * p.a
    return a << 24 | colour(p.r) << 16 | colour(p.g) << 8 | colour(p.b);
}

int WritePng(const IconImage& icon, int size, const std::string& path) {
    std::vector<std::uint32_t> argb(static_cast<std::size_t>(size) * size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x)
            argb[static_cast<std::size_t>(y) * size + x] = Straight(AreaMean(icon, size, x, y));
    }
    return SaveFileBytes(path, EncodePng(size, size, argb));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <output folder> <size>...\n", argv[0]);
        return 2;
    }
    const IconImage* icon = FindIcon(ApplicationIconId);
    if (!icon)
        return 1;
    std::string root = argv[1];
    mkdir(root.c_str(), 0755);
    for (int i = 2; i < argc; ++i) {
        int size = std::atoi(argv[i]);
        if (size <= 0 || size > 1024)
            return 2;
        std::string folder = root + "/" + std::to_string(size) + "x" + std::to_string(size);
        mkdir(folder.c_str(), 0755);
        if (!WritePng(*icon, size, folder + "/tilegame.png")) {
            std::fprintf(stderr, "cannot write %s/tilegame.png\n", folder.c_str());
            return 1;
        }
    }
    return 0;
}
