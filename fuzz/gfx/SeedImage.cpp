// Writes one small picture in each format the image reader takes into the folder given.
#include <cstdio>
#include <string>
#include <vector>

#include "fuzz/SeedFolder.h"
#include "platform/gfx/image/ImageWriter.h"
#include "tools/datakit/BmpWriter.h"
#include "tools/datakit/MstWriter.h"

// Encodes one 30-pixel picture 13 ways, so the seeds differ in container and pixel layout but not
// in content. The BMP writer takes RGBA bytes, the others ARGB words.
int main(int argc, char** argv) {
    const std::string folder = SeedFolder(argc, argv);
    // Neither side is a multiple of 4: 24-bit BMP rows need padding (18 bytes to 20), and the 4x4
    // DDS blocks are only partly filled at the right and bottom edges.
    constexpr int w = 6, h = 5;
    std::vector<std::uint32_t> argb;
    // Every third pixel is translucent. The product can spill into the top byte, so at i = 6 the
    // alpha is 0x41, not 0x40; 0xFF absorbs the spill.
    for (int i = 0; i < w * h; ++i)
        argb.push_back(static_cast<std::uint32_t>(i * 0x2F1B37u) |
                       (i % 3 ? 0xFF000000u : 0x40000000u));
    const std::vector<std::uint8_t> rgba = ToRgba(argb);
    const std::pair<const char*, std::vector<std::uint8_t>> files[] = {
        {"a.png", EncodePng(w, h, argb)},
        {"b.tga", EncodeTga(w, h, argb)},
        {"c.jpg", EncodeJpg(w, h, argb)},
        {"d.bmp", EncodeBmp(w, h, 24, rgba)},
        {"e.bmp", EncodeBmp(w, h, 32, rgba)},
        {"f.dds", EncodeDdsMasked(w, h, argb, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000)},
        {"g.dds", EncodeDdsMasked(w, h, argb, 24, 0xFF0000, 0xFF00, 0xFF, 0)},
        {"h.dds", EncodeDdsMasked(w, h, argb, 16, 0xF800, 0x07E0, 0x001F, 0)},
        {"i.dds", EncodeDdsMasked(w, h, argb, 16, 0x7C00, 0x03E0, 0x001F, 0x8000)},
        {"j.dds", EncodeDdsMasked(w, h, argb, 16, 0x0F00, 0x00F0, 0x000F, 0xF000)},
        {"k.dds", EncodeDdsBlocks(w, h, argb, 1)},
        {"l.dds", EncodeDdsBlocks(w, h, argb, 3)},
        {"m.dds", EncodeDdsBlocks(w, h, argb, 5)},
    };
    for (const auto& [name, bytes] : files) {
        if (!SaveFileBytes(folder + "/" + name, bytes)) {
            std::fprintf(stderr, "cannot write %s/%s\n", folder.c_str(), name);
            return 1;
        }
    }
    return 0;
}
