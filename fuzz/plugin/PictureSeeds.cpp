// Writes seed files for the picture fuzz targets with the data kit: MST files (ordinary,
// literal-only, unusual headers) or BMP files, as the program's name asks.

#include <cstring>
#include <string>
#include <vector>

#include "fuzz/SeedFolder.h"
#include "tools/datakit/BmpWriter.h"
#include "tools/datakit/MstWriter.h"

namespace {

// Byte k belongs to pixel k / 4. Each seventh pixel takes k * 13 cut to a byte, so pixel 7 starts
// at k = 28 with 364 - 256 = 108; the others repeat 0, 60, 120, 180. The file thus mixes long
// repeats with breaks in them.
std::vector<std::uint8_t> Picture(int width, int height) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
    for (std::size_t k = 0; k < rgba.size(); ++k) {
        rgba[k] = static_cast<std::uint8_t>((k / 4) % 7 == 0 ? k * 13 : (k % 4) * 60);
    }
    return rgba;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string folder = SeedFolder(argc, argv);
    bool bitmaps = std::strstr(argv[0], "bitmap") != nullptr;
    int written = 0;
    auto save = [&](const std::vector<std::uint8_t>& bytes) {
        written += SaveFileBytes(folder + "/seed" + std::to_string(written), bytes);
    };
    const int sizes[][2] = {{1, 1}, {3, 2}, {16, 9}, {40, 30}};
    for (const auto& size : sizes) {
        std::vector<std::uint8_t> rgba = Picture(size[0], size[1]);
        if (bitmaps) {
            save(EncodeBmp(size[0], size[1], 24, rgba));
            save(EncodeBmp(size[0], size[1], 32, rgba));
        } else {
            save(EncodeMst(size[0], size[1], rgba));
            save(EncodeMst(size[0], size[1], rgba, {.maxChain = 0}));
        }
    }
    if (!bitmaps) {
        save(EncodeMstRaw({}, 0, 0));
        save(EncodeMstRaw(std::vector<std::uint8_t>(64, ' '), 4, 4, 1));
        save(EncodeMstRaw(std::vector<std::uint8_t>(60, 7), 4, 4));  // too few pixels
    }
    return written > 0 ? 0 : 1;
}
