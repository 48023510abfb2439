#include "platform/gfx/image/ImageDecoder.h"

#include <stb/stb_image.h>

#include <climits>
#include <cstring>

namespace {

bool StartsWith(const std::uint8_t* data, std::size_t size, const char* magic) {
    std::size_t length = std::strlen(magic);
    return size >= length && std::memcmp(data, magic, length) == 0;
}

// stb_image reads more formats than the ones this reader stands for; those are refused by their
// signatures, so their decoders never see outside bytes.
bool IsOtherFormat(const std::uint8_t* data, std::size_t size) {
    for (const char* magic :
         {"GIF8", "8BPS", "#?RADIANCE", "#?RGBE", "\x53\x80\xF6\x34", "P5", "P6"}) {
        if (StartsWith(data, size, magic))
            return true;
    }
    return false;
}

// stb_image grows its buffer to a PNG chunk's stated length before it finds the chunk cut short,
// so a few hundred bytes could make it ask for gigabytes: every chunk must lie inside the file.
bool PngChunksFit(const std::uint8_t* data, std::size_t size) {
    std::size_t at = 8;
    while (at + 12 <= size) {
        std::uint64_t length = std::uint64_t{data[at]} << 24 | std::uint64_t{data[at + 1]} << 16 |
                               std::uint64_t{data[at + 2]} << 8 | data[at + 3];
        if (length > size - at - 12)
            return false;
        if (std::memcmp(data + at + 4, "IEND", 4) == 0)
            return true;
        at += 12 + static_cast<std::size_t>(length);
    }
    return false;
}

bool DecodeWithStb(const std::uint8_t* data, std::size_t size, DecodedImage& image) {
    if (size > static_cast<std::size_t>(INT_MAX) || IsOtherFormat(data, size))
        return false;
    if (StartsWith(data, size, "\x89PNG\r\n\x1A\n") && !PngChunksFit(data, size))
        return false;
    int length = static_cast<int>(size);
    int width = 0, height = 0, channels = 0;
    // The size is checked before anything is decoded, so a huge header costs nothing.
    if (!stbi_info_from_memory(data, length, &width, &height, &channels))
        return false;
    // A top-down bitmap's height is told as its header stores it, negative; it decodes upright.
    if (height < 0 && height != INT_MIN)
        height = -height;
    if (width <= 0 || height <= 0 || static_cast<std::uint32_t>(width) > MaxImageSide ||
        static_cast<std::uint32_t>(height) > MaxImageSide)
        return false;
    stbi_uc* rgba = stbi_load_from_memory(data, length, &width, &height, &channels, 4);
    if (!rgba)
        return false;
    image.width = static_cast<std::uint32_t>(width);
    image.height = static_cast<std::uint32_t>(height);
    TakeRgba(rgba, image);
    stbi_image_free(rgba);
    return true;
}

}  // namespace

void TakeRgba(const std::uint8_t* rgba, DecodedImage& image) {
    image.argb.resize(static_cast<std::size_t>(image.width) * image.height);
    const std::uint8_t* texel = rgba;
    for (std::uint32_t& out : image.argb) {
        out = static_cast<std::uint32_t>(texel[3]) << 24 |
              static_cast<std::uint32_t>(texel[0]) << 16 |
              static_cast<std::uint32_t>(texel[1]) << 8 | texel[2];
        texel += 4;
    }
}

bool DecodeImage(const std::uint8_t* data, std::size_t size, DecodedImage& image) {
    image = DecodedImage{};
    if (!data || size == 0)
        return false;
    bool ok = size >= 4 && std::memcmp(data, "DDS ", 4) == 0 ? DecodeDds(data, size, image)
                                                             : DecodeWithStb(data, size, image);
    if (!ok)
        image = DecodedImage{};
    return ok;
}
