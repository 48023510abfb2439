// DDS files: the 128-byte header, then the top level's texels. Uncompressed files are read by
// their channel masks (16, 24 or 32 bits a texel); DXT1, DXT3 and DXT5 blocks are decompressed
// (DxtBlocks). Only the first surface is read (no further mip levels, faces or slices).
#include <bit>

#include "platform/ByteOrder.h"
#include "platform/gfx/image/DxtBlocks.h"
#include "platform/gfx/image/ImageDecoder.h"

namespace {

constexpr std::size_t HeaderBytes = 128;
constexpr std::uint32_t PixelAlpha = 0x1, PixelFourCc = 0x4, PixelRgb = 0x40;

// Packs the characters lowest byte first, to compare with ReadLe32. The step through uint8_t keeps
// a negative char from spreading its sign into the higher bytes.
constexpr std::uint32_t FourCc(char a, char b, char c, char d) {
    return static_cast<std::uint32_t>(static_cast<std::uint8_t>(a)) |
           static_cast<std::uint32_t>(static_cast<std::uint8_t>(b)) << 8 |
           static_cast<std::uint32_t>(static_cast<std::uint8_t>(c)) << 16 |
           static_cast<std::uint32_t>(static_cast<std::uint8_t>(d)) << 24;
}

// One channel by its mask, widened to 8 bits; `absent` when the mask is empty.
struct Channel {
    // Shift and maximum come from the mask: 0xF800 gives shift 11 and maximum 31. An empty mask
    // leaves maximum at 0, which Read takes as an absent channel.
    explicit Channel(std::uint32_t mask) : mask(mask) {
        if (mask) {
            shift = std::countr_zero(mask);
            maximum = mask >> shift;
        }
    }
    std::uint32_t Read(std::uint32_t texel, std::uint32_t absent) const {
        if (!maximum)
            return absent;
        // Scales to 0..255 with rounding: 16 of 31 gives (4080 + 15) / 31 = 132. The value is 64
        // bits wide because a wide mask times 255 would overflow 32.
        std::uint64_t value = (texel & mask) >> shift;
        return static_cast<std::uint32_t>((value * 255 + maximum / 2) / maximum);
    }
    std::uint32_t mask;
    int shift = 0;
    std::uint32_t maximum = 0;
};

bool DecodeMasked(const std::uint8_t* texels, std::size_t available, std::uint32_t bits,
                  const std::uint8_t* format, DecodedImage& image) {
    if (bits != 16 && bits != 24 && bits != 32)
        return false;
    std::uint32_t bytesPerTexel = bits / 8;
    // Computed in 64 bits and checked before anything is allocated or read. Rows are taken as
    // tightly packed; the header's pitch is not consulted.
    std::uint64_t needed = std::uint64_t{image.width} * image.height * bytesPerTexel;
    if (needed > available)
        return false;
    Channel red(ReadLe32(format + 16)), green(ReadLe32(format + 20)), blue(ReadLe32(format + 24));
    bool hasAlpha = ReadLe32(format + 4) & PixelAlpha;
    // Without the alpha flag the mask counts as empty, so every texel reads as opaque whatever its
    // spare bits hold.
    Channel alpha(hasAlpha ? ReadLe32(format + 28) : 0);
    image.argb.resize(static_cast<std::size_t>(image.width) * image.height);
    const std::uint8_t* at = texels;
    for (std::uint32_t& out : image.argb) {
        // Two bytes are the smallest texel accepted; the third and fourth are read only when the
        // format has them, so the last texel does not run past the data.
        std::uint32_t texel = at[0] | static_cast<std::uint32_t>(at[1]) << 8;
        if (bytesPerTexel >= 3)
            texel |= static_cast<std::uint32_t>(at[2]) << 16;
        if (bytesPerTexel == 4)
            texel |= static_cast<std::uint32_t>(at[3]) << 24;
        at += bytesPerTexel;
        out = alpha.Read(texel, 255) << 24 | red.Read(texel, 0) << 16 | green.Read(texel, 0) << 8 |
              blue.Read(texel, 0);
    }
    return true;
}

bool DecodeBlocks(const std::uint8_t* blocks, std::size_t available, int dxt, DecodedImage& image) {
    std::uint64_t blockBytes = dxt == 1 ? 8 : 16;
    // Partial blocks at the edges are stored whole, hence the rounding up: 5 by 5 texels in DXT1
    // take 2 * 2 blocks of 8 bytes, 32 in all.
    std::uint64_t needed =
        std::uint64_t{(image.width + 3) / 4} * ((image.height + 3) / 4) * blockBytes;
    if (needed > available)
        return false;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(image.width) * image.height * 4);
    if (!DecompressDxt(rgba.data(), image.width, image.height, blocks, dxt))
        return false;
    TakeRgba(rgba.data(), image);
    return true;
}

}  // namespace

// Checks the header, then hands over to the decoder its pixel format asks for. The size is written
// to the image before the later checks, so after false its contents are not to be used.
bool DecodeDds(const std::uint8_t* data, std::size_t size, DecodedImage& image) {
    if (size < HeaderBytes || ReadLe32(data) != FourCc('D', 'D', 'S', ' ') ||
        ReadLe32(data + 4) != 124)
        return false;
    image.height = ReadLe32(data + 12);
    image.width = ReadLe32(data + 16);
    // Limiting both sides here bounds the allocations in the decoders.
    if (image.width == 0 || image.height == 0 || image.width > MaxImageSide ||
        image.height > MaxImageSide)
        return false;
    // The pixel format block: flags at 4, four-character code at 8, bits per texel at 12, then the
    // red, green, blue and alpha masks from 16.
    const std::uint8_t* format = data + 76;
    std::uint32_t flags = ReadLe32(format + 4);
    const std::uint8_t* texels = data + HeaderBytes;
    std::size_t available = size - HeaderBytes;
    // The compressed flag wins when both are set; an unknown code fails and does not fall through
    // to the masks.
    if (flags & PixelFourCc) {
        switch (ReadLe32(format + 8)) {
            case FourCc('D', 'X', 'T', '1'):
                return DecodeBlocks(texels, available, 1, image);
            case FourCc('D', 'X', 'T', '3'):
                return DecodeBlocks(texels, available, 3, image);
            case FourCc('D', 'X', 'T', '5'):
                return DecodeBlocks(texels, available, 5, image);
            default:
                return false;
        }
    }
    if (flags & PixelRgb)
        return DecodeMasked(texels, available, ReadLe32(format + 12), format, image);
    return false;
}
