#pragma once
// Decodes a picture file held in memory into 0xAARRGGBB texels, rows from the top: BMP/DIB, TGA,
// JPEG and PNG through stb_image, DDS (uncompressed 16-, 24- and 32-bit, DXT1/3/5) by our own
// reader. Never reads outside the bytes given; sides above MaxImageSide are refused.

#include <cstddef>
#include <cstdint>
#include <vector>

constexpr std::uint32_t MaxImageSide = 16384;

struct DecodedImage {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::vector<std::uint32_t> argb;
};

bool DecodeImage(const std::uint8_t* data, std::size_t size, DecodedImage& image);
bool DecodeDds(const std::uint8_t* data, std::size_t size, DecodedImage& image);

// Fills image.argb from width x height texels of red, green, blue and alpha bytes.
void TakeRgba(const std::uint8_t* rgba, DecodedImage& image);
