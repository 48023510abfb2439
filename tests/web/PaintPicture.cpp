// Writes an MST picture of one colour with the data kit, for the browser tests' own game folder:
//   web_paint_picture OUT.mst WIDTH HEIGHT AARRGGBB
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tools/datakit/MstWriter.h"

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: web_paint_picture OUT.mst WIDTH HEIGHT AARRGGBB\n");
        return 2;
    }
    int width = std::atoi(argv[2]);
    int height = std::atoi(argv[3]);
    auto argb = static_cast<std::uint32_t>(std::stoul(argv[4], nullptr, 16));
    if (width <= 0 || height <= 0 || width > 4096 || height > 4096) {
        std::fprintf(stderr, "web_paint_picture: a size of 1 to 4096 pixels, please\n");
        return 2;
    }
    return SaveFileBytes(argv[1], SolidMst(width, height, argb)) ? 0 : 1;
}
