#pragma once
// Small writers of the picture formats the image reader takes, for test fixtures and fuzz
// seeds: PNG, TGA and JPEG through stb_image_write, DDS by hand (uncompressed by channel masks,
// or DXT blocks compressed with libsquish). Pictures are 0xAARRGGBB texels, rows from the top.

#include <cstdint>
#include <span>
#include <vector>

// The texels as red, green, blue and alpha bytes, the order the writers take.
std::vector<std::uint8_t> ToRgba(std::span<const std::uint32_t> argb);

std::vector<std::uint8_t> EncodePng(int width, int height, std::span<const std::uint32_t> argb);
std::vector<std::uint8_t> EncodeTga(int width, int height, std::span<const std::uint32_t> argb);
std::vector<std::uint8_t> EncodeJpg(int width, int height, std::span<const std::uint32_t> argb);

// An uncompressed DDS of `bits` (16, 24 or 32) a texel with the given channel masks (alpha
// mask 0: no alpha channel).
std::vector<std::uint8_t> EncodeDdsMasked(int width, int height,
                                          std::span<const std::uint32_t> argb, int bits,
                                          std::uint32_t redMask, std::uint32_t greenMask,
                                          std::uint32_t blueMask, std::uint32_t alphaMask);
// A block-compressed DDS; `dxt` is 1, 3 or 5.
std::vector<std::uint8_t> EncodeDdsBlocks(int width, int height,
                                          std::span<const std::uint32_t> argb, int dxt);
