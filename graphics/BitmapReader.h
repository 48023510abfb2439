#pragma once
// The picture loader's own reader for plain Windows bitmaps that reach it under another name:
// uncompressed 24- or 32-bit files with the 40-byte header and the pixels from offset 54, or a
// longer header and the pixels where the file header puts them.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/pluginhost/PluginAbi.h"

struct BitmapPicture {
    BitmapInfoHeader header{};
    std::int32_t stride = 0;
    std::vector<std::uint8_t> pixels;  // rows bottom-up as in the file, blue-green-red(-alpha)
};

// Whether the file's bytes begin with "BM".
bool IsBitmapFile(const std::uint8_t* bytes, std::size_t size);

// Reads a bitmap from the file's `size` bytes: 1, or 0 when its bit count is not 24 or 32, its
// sides are not 1..MaxPictureSide (a negative height, a top-down file, included), or the file
// is too short for its rows. A 32-bit picture whose alpha bytes are all 0 comes out opaque.
int ReadFallbackBitmap(const std::uint8_t* bytes, std::size_t size, BitmapPicture& picture);
