/*
 * Turns 0xAARRGGBB texels into whole picture files in memory. The PNG, TGA and JPEG encoders
 * reorder the texels with ToRgba, and stb_image_write hands its output to Append, which collects
 * it in the returned vector. The DDS encoders begin with DdsHeader and put packed texels or
 * compressed blocks behind it. `argb` must hold width * height texels, row after row, because the
 * sides alone tell the libraries how much to read.
 */
#include "platform/gfx/image/ImageWriter.h"

#include <squish.h>
#include <stb/stb_image_write.h>

#include <bit>

namespace {

// stb_image_write may deliver a file in several pieces; adding each at the end keeps them in
// order.
void Append(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

// Stores the low byte first on any host, over four bytes that must already exist: 124 becomes 7C
// 00 00 00.
void Put32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        out[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// The 128-byte header with the pixel format's flags, four-character code, bit count and masks.
std::vector<std::uint8_t> DdsHeader(int width, int height, std::uint32_t pixelFlags,
                                    std::uint32_t fourCc, int bits, const std::uint32_t masks[4]) {
    std::vector<std::uint8_t> out(128, 0);
    Put32(out, 0, 0x20534444);  // "DDS "
    // The stated size leaves out the four signature bytes: 4 + 124 = 128.
    Put32(out, 4, 124);
    Put32(out, 8, 0x1007);  // caps, height, width, pixel format
    Put32(out, 12, static_cast<std::uint32_t>(height));
    Put32(out, 16, static_cast<std::uint32_t>(width));
    // The pixel format's own size, covering offsets 76 to 107, masks included.
    Put32(out, 76, 32);
    Put32(out, 80, pixelFlags);
    Put32(out, 84, fourCc);
    Put32(out, 88, static_cast<std::uint32_t>(bits));
    for (int i = 0; i < 4; ++i)
        Put32(out, 92 + 4 * i, masks[i]);
    Put32(out, 108, 0x1000);  // a texture
    return out;
}

// The 8-bit channel value placed under its mask, narrowed to the mask's width.
std::uint32_t Pack(std::uint32_t value, std::uint32_t mask) {
    // A zero mask has 32 trailing zeros, and shifting 32 bits by that much is undefined.
    if (!mask)
        return 0;
    int shift = std::countr_zero(mask);
    std::uint32_t maximum = mask >> shift;
    // Adding 127 rounds to the nearest step. With mask 0xF800, shift is 11 and maximum 31, so 128
    // gives 4095 / 255 = 16, placed as 0x8000.
    return ((value * maximum + 127) / 255) << shift & mask;
}

}  // namespace

std::vector<std::uint8_t> ToRgba(std::span<const std::uint32_t> argb) {
    std::vector<std::uint8_t> rgba;
    rgba.reserve(argb.size() * 4);
    for (std::uint32_t texel : argb) {
        rgba.push_back(static_cast<std::uint8_t>(texel >> 16));
        rgba.push_back(static_cast<std::uint8_t>(texel >> 8));
        rgba.push_back(static_cast<std::uint8_t>(texel));
        rgba.push_back(static_cast<std::uint8_t>(texel >> 24));
    }
    return rgba;
}

std::vector<std::uint8_t> EncodePng(int width, int height, std::span<const std::uint32_t> argb) {
    std::vector<std::uint8_t> out;
    std::vector<std::uint8_t> rgba = ToRgba(argb);
    stbi_write_png_to_func(&Append, &out, width, height, 4, rgba.data(), width * 4);
    return out;
}

std::vector<std::uint8_t> EncodeTga(int width, int height, std::span<const std::uint32_t> argb) {
    std::vector<std::uint8_t> out;
    std::vector<std::uint8_t> rgba = ToRgba(argb);
    stbi_write_tga_to_func(&Append, &out, width, height, 4, rgba.data());
    return out;
}

std::vector<std::uint8_t> EncodeJpg(int width, int height, std::span<const std::uint32_t> argb) {
    std::vector<std::uint8_t> out;
    std::vector<std::uint8_t> rgba = ToRgba(argb);
    // Quality is 95 of 100; JPEG holds no alpha, so that byte is dropped.
    stbi_write_jpg_to_func(&Append, &out, width, height, 4, rgba.data(), 95);
    return out;
}

std::vector<std::uint8_t> EncodeDdsMasked(int width, int height,
                                          std::span<const std::uint32_t> argb, int bits,
                                          std::uint32_t redMask, std::uint32_t greenMask,
                                          std::uint32_t blueMask, std::uint32_t alphaMask) {
    const std::uint32_t masks[4] = {redMask, greenMask, blueMask, alphaMask};
    // 0x40 marks uncompressed colour; 0x1 is added only when there is an alpha mask to read.
    std::vector<std::uint8_t> out =
        DdsHeader(width, height, 0x40u | (alphaMask ? 0x1u : 0u), 0, bits, masks);
    for (std::uint32_t texel : argb) {
        std::uint32_t packed = Pack(texel >> 16 & 0xFF, redMask) |
                               Pack(texel >> 8 & 0xFF, greenMask) | Pack(texel & 0xFF, blueMask) |
                               Pack(texel >> 24, alphaMask);
        // Low byte first, with no padding between rows: a 16-bit 0x8000 is written as 00 80.
        for (int i = 0; i < bits / 8; ++i)
            out.push_back(static_cast<std::uint8_t>(packed >> (8 * i)));
    }
    return out;
}

std::vector<std::uint8_t> EncodeDdsBlocks(int width, int height,
                                          std::span<const std::uint32_t> argb, int dxt) {
    int flags = dxt == 1 ? squish::kDxt1 : dxt == 3 ? squish::kDxt3 : squish::kDxt5;
    const std::uint32_t masks[4] = {};
    // For 5 the code is 0x35545844, which Put32 lays out as the letters D, X, T, 5.
    std::uint32_t code = 0x00545844u | static_cast<std::uint32_t>('0' + dxt) << 24;  // "DXTn"
    std::vector<std::uint8_t> out = DdsHeader(width, height, 0x4, code, 0, masks);
    std::vector<std::uint8_t> rgba = ToRgba(argb);
    std::size_t start = out.size();
    // Partial blocks count as whole ones: 5 x 5 texels take four blocks, 32 bytes in DXT1 and 64
    // in DXT3 or DXT5.
    out.resize(start +
               static_cast<std::size_t>(squish::GetStorageRequirements(width, height, flags)));
    squish::CompressImage(rgba.data(), width, height, out.data() + start, flags);
    return out;
}
