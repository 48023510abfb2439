#pragma once
// The BMP writer of the data kit: uncompressed 24- or 32-bit Windows bitmaps with the 40-byte
// header, pixels from offset 54, rows bottom-up and padded to 4 bytes.

#include <cstdint>
#include <span>
#include <vector>

// A bitmap of a picture given as red-green-blue-alpha pixels, rows from the top down; 24-bit
// files drop the alpha. Empty for a bit count other than 24 or 32.
std::vector<std::uint8_t> EncodeBmp(int width, int height, int bitCount,
                                    std::span<const std::uint8_t> rgbaTopDown);
