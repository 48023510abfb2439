// The picture loader's reading of the blocks a plug-in hands back, on arbitrary blocks: taken or
// refused, never read past. An input is a byte with the reported colour depth, two bytes
// (little-endian) with the info block's length, the info block, then the pixel block (the rest);
// each block is allocated at exactly its bytes' size.

#include <cstdlib>
#include <cstring>
#include <span>

#include "graphics/PictureLoader.h"

namespace {

constexpr std::size_t HeadBytes = 3;

MemoryHandle BlockOf(std::span<const std::uint8_t> bytes) {
    MemoryHandle block = AllocateMemoryBlock(bytes.size());
    if (!block)
        std::abort();
    if (!bytes.empty())
        std::memcpy(LockMemoryBlock(block), bytes.data(), bytes.size());
    UnlockMemoryBlock(block);
    return block;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < HeadBytes)
        return 0;
    std::int32_t colorDepth = data[0];
    std::size_t infoLength = data[1] | static_cast<std::size_t>(data[2]) << 8;
    std::span<const std::uint8_t> rest(data + HeadBytes, size - HeadBytes);
    if (infoLength > rest.size())
        infoLength = rest.size();
    MemoryHandle info = BlockOf(rest.first(infoLength));
    MemoryHandle pixels = BlockOf(rest.subspan(infoLength));

    PluginPicture picture;
    if (ReadPluginPicture(colorDepth, info, pixels, picture)) {
        const BitmapInfoHeader& header = picture.header;
        if ((header.bitCount != 24 && header.bitCount != 32) ||
            picture.stride != BitmapStride(header.width, header.bitCount) ||
            picture.rows.size() != static_cast<std::size_t>(picture.stride) * header.height) {
            std::abort();
        }
    }
    FreeMemoryBlock(info);
    FreeMemoryBlock(pixels);
    return 0;
}
