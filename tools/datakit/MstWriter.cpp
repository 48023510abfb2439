/*
 * Wraps LZSS-compressed pixels in a 20-byte MST header. The picture functions feed one another: a
 * solid colour becomes a top-down picture, which is turned bottom-up, then compressed and given
 * its header. Saving to disk is a separate step.
 */
#include "tools/datakit/MstWriter.h"

#include <cstdio>

namespace {

void PutLittle32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int k = 0; k < 4; ++k)
        out.push_back(static_cast<std::uint8_t>(v >> (8 * k)));
}

}  // namespace

std::vector<std::uint8_t> EncodeMstRaw(std::span<const std::uint8_t> decoded, std::int32_t width,
                                       std::int32_t height, std::uint32_t format,
                                       const LzssEncodeOptions& options) {
    std::vector<std::uint8_t> stream = EncodeLzss(decoded, options);
    std::vector<std::uint8_t> out = {'M', 'S', 'T', ' '};
    PutLittle32(out, format);
    PutLittle32(out, static_cast<std::uint32_t>(width));
    PutLittle32(out, static_cast<std::uint32_t>(height));
    // The compressed length, not the decoded one.
    PutLittle32(out, static_cast<std::uint32_t>(stream.size()));
    out.insert(out.end(), stream.begin(), stream.end());
    return out;
}

std::vector<std::uint8_t> EncodeMst(int width, int height,
                                    std::span<const std::uint8_t> rgbaTopDown,
                                    const LzssEncodeOptions& options) {
    std::size_t row = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> bottomUp;
    bottomUp.reserve(row * static_cast<std::size_t>(height));
    // Whole rows are copied from last to first, so the span must hold height full rows.
    for (int y = height - 1; y >= 0; --y) {
        auto first = rgbaTopDown.begin() + static_cast<std::ptrdiff_t>(row * y);
        bottomUp.insert(bottomUp.end(), first, first + static_cast<std::ptrdiff_t>(row));
    }
    return EncodeMstRaw(bottomUp, width, height, 0, options);
}

std::vector<std::uint8_t> SolidMst(int width, int height, std::uint32_t argb) {
    std::vector<std::uint8_t> rgba;
    rgba.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    for (int i = 0; i < width * height; ++i) {
        // Takes red, green, blue, then alpha out of the packed colour: 0x80FF0000 gives FF 00 00
        // 80.
        for (int shift : {16, 8, 0, 24})
            rgba.push_back(static_cast<std::uint8_t>(argb >> shift));
    }
    return EncodeMst(width, height, rgba);
}

int SaveFileBytes(const std::string& path, std::span<const std::uint8_t> bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return 0;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // The close comes first in the expression so that it also runs after a short write. Its result
    // counts because buffered bytes may reach the disk only then. A failure can leave a partial
    // file behind.
    return std::fclose(file) == 0 && ok ? 1 : 0;
}
