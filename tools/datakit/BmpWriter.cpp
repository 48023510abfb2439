/*
 * Lays out a bitmap as a 54-byte header followed by the pixel rows, turning the picture upside
 * down and swapping red and blue on the way. The picture must hold width * height * 4 bytes.
 */
#include "tools/datakit/BmpWriter.h"

namespace {

void Put(std::vector<std::uint8_t>& out, std::uint32_t v, int bytes) {
    for (int k = 0; k < bytes; ++k)
        out.push_back(static_cast<std::uint8_t>(v >> (8 * k)));
}

}  // namespace

std::vector<std::uint8_t> EncodeBmp(int width, int height, int bitCount,
                                    std::span<const std::uint8_t> rgbaTopDown) {
    if (bitCount != 24 && bitCount != 32)
        return {};
    const int pixelBytes = bitCount / 8;
    // Rounds the row up to whole 32-bit words: 3 pixels of 24 bits are 72 bits, (72 + 31) / 32 is
    // 3 words, so 12 bytes, of which 3 are padding.
    const std::uint32_t stride = ((static_cast<std::uint32_t>(width) * bitCount + 31) / 32) * 4;
    const std::uint32_t imageSize = stride * static_cast<std::uint32_t>(height);
    std::vector<std::uint8_t> out;
    out.reserve(54 + imageSize);
    out.push_back('B');
    out.push_back('M');
    // 54 is the 14-byte file header plus the 40-byte information header.
    Put(out, 54 + imageSize, 4);
    Put(out, 0, 4);
    Put(out, 54, 4);
    Put(out, 40, 4);
    Put(out, static_cast<std::uint32_t>(width), 4);
    Put(out, static_cast<std::uint32_t>(height), 4);
    Put(out, 1, 2);
    Put(out, static_cast<std::uint32_t>(bitCount), 2);
    Put(out, 0, 4);
    Put(out, imageSize, 4);
    Put(out, 2835, 4);  // 72 dots per inch
    Put(out, 2835, 4);
    Put(out, 0, 4);
    Put(out, 0, 4);
    // A positive height in the header means that the bottom row comes first.
    for (int y = height - 1; y >= 0; --y) {
        const std::uint8_t* row = rgbaTopDown.data() + static_cast<std::size_t>(y) * width * 4;
        for (int x = 0; x < width; ++x) {
            const std::uint8_t* p = row + 4 * x;
            out.push_back(p[2]);
            out.push_back(p[1]);
            out.push_back(p[0]);
            if (pixelBytes == 4)
                out.push_back(p[3]);
        }
        for (std::uint32_t pad = static_cast<std::uint32_t>(width) * pixelBytes; pad < stride;
             ++pad) {
            out.push_back(0);
        }
    }
    return out;
}
