#include "graphics/BitmapReader.h"

namespace {

constexpr std::size_t PixelOffset = 54;
constexpr std::uint32_t InfoHeaderBytes = 40;

std::uint32_t Little(const std::uint8_t* p, int bytes) {
    std::uint32_t v = 0;
    for (int k = bytes - 1; k >= 0; --k)
        v = (v << 8) | p[k];
    return v;
}

// Ordinary 32-bit bitmaps leave the fourth byte 0: a picture whose alpha is zero everywhere
// carries no alpha and is opaque, as the image-library road reads it too.
void OpaqueWhenAlphaIsUnused(std::vector<std::uint8_t>& pixels) {
    for (std::size_t i = 3; i < pixels.size(); i += 4) {
        if (pixels[i] != 0)
            return;
    }
    for (std::size_t i = 3; i < pixels.size(); i += 4)
        pixels[i] = 255;
}

// Where the rows begin: offset 54, behind the 40-byte header. A file with one of the later,
// longer headers (as image editors write 32-bit files with alpha) says where in its file header;
// reading those from 54 would show the rest of the header as pixels.
std::size_t RowsOffset(const std::uint8_t* bytes, std::size_t size) {
    std::uint32_t headerBytes = Little(bytes + 14, 4);
    std::uint32_t declared = Little(bytes + 10, 4);
    if (headerBytes <= InfoHeaderBytes || headerBytes > size - 14 || declared < 14 + headerBytes ||
        declared > size)
        return PixelOffset;
    return declared;
}

}  // namespace

bool IsBitmapFile(const std::uint8_t* bytes, std::size_t size) {
    return size >= 2 && bytes[0] == 'B' && bytes[1] == 'M';
}

int ReadFallbackBitmap(const std::uint8_t* bytes, std::size_t size, BitmapPicture& picture) {
    if (!IsBitmapFile(bytes, size) || size < PixelOffset)
        return 0;
    std::uint32_t bitCount = Little(bytes + 28, 2);
    if (bitCount != 24 && bitCount != 32)
        return 0;
    auto width = static_cast<std::int32_t>(Little(bytes + 18, 4));
    auto height = static_cast<std::int32_t>(Little(bytes + 22, 4));
    if (width < 1 || width > MaxPictureSide || height < 1 || height > MaxPictureSide)
        return 0;
    std::int64_t stride = BitmapStride(width, bitCount);
    std::int64_t pixelBytes = stride * height;
    std::size_t rows = RowsOffset(bytes, size);
    if (pixelBytes > static_cast<std::int64_t>(size - rows))
        return 0;

    picture.header = BitmapInfoHeader{};
    picture.header.size = sizeof(BitmapInfoHeader);
    picture.header.width = width;
    picture.header.height = height;
    picture.header.planes = 1;
    picture.header.bitCount = static_cast<std::uint16_t>(bitCount);
    picture.stride = static_cast<std::int32_t>(stride);
    picture.pixels.assign(bytes + rows, bytes + rows + pixelBytes);
    if (bitCount == 32)
        OpaqueWhenAlphaIsUnused(picture.pixels);
    return 1;
}
