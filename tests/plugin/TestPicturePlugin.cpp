// A second picture input plug-in for the loader's tests: it reads "TPIC" files, and only from
// memory, so the host must fall back to its handle-less and memory-based calls. It answers in
// 8, 24 or 32 bits, and can be told to lie about its blocks.
//
// A TPIC file: "TPIC", depth (8, 24, 32), lie (0 none, 1 the record reports 32 bits over
// 24-bit blocks, 2 the pixel block is one byte short), width, height (one byte each).

#include <cstring>

#include "platform/pluginhost/PluginAbi.h"

namespace {

struct TestPicture {
    int depth, lie, width, height;
};

// The host hands the file as a block of at least 2048 bytes, zero behind the file.
bool Parse(const char* block, std::int32_t length, TestPicture& picture) {
    if (!block || length < 2048 || std::memcmp(block, "TPIC", 4) != 0)
        return false;
    for (int k = 8; k < 2048; ++k) {
        if (block[k] != 0)
            return false;
    }
    const auto* b = reinterpret_cast<const std::uint8_t*>(block);
    picture = {b[4], b[5], b[6], b[7]};
    return picture.depth == 8 || picture.depth == 24 || picture.depth == 32;
}

}  // namespace

extern "C" {

__attribute__((visibility("default"))) std::int32_t GetPluginInfo(std::int32_t n, char* buffer,
                                                                  std::int32_t length) {
    if (n != 0 || length < 4)
        return 0;
    std::memset(buffer, 0, static_cast<std::size_t>(length));
    std::memcpy(buffer, TEST_PLUGIN_VERSION, 4);
    return 4;
}

__attribute__((visibility("default"))) std::int32_t IsSupported(const char*, std::uintptr_t data) {
    if (data < 65536)
        return 0;  // a file handle: this plug-in reads memory only
    return std::memcmp(reinterpret_cast<const char*>(data), "TPIC", 4) == 0 ? 1 : 0;
}

__attribute__((visibility("default"))) std::int32_t GetPictureInfo(const char* buffer,
                                                                   std::int32_t length,
                                                                   std::uint32_t flags,
                                                                   PictureInfo* info) {
    TestPicture picture;
    if ((flags & PluginInputKindMask) != PluginInputMemory)
        return PluginUnknownFormat;
    if (!Parse(buffer, length, picture))
        return PluginUnknownFormat;
    *info = PictureInfo{};
    info->width = picture.width;
    info->height = picture.height;
    info->colorDepth = static_cast<std::int16_t>(picture.lie == 1 ? 32 : picture.depth);
    info->infoText = AllocateMemoryBlock(16);  // the host frees it
    return PluginSuccess;
}

__attribute__((visibility("default"))) std::int32_t GetPicture(
    const char* buffer, std::int32_t length, std::uint32_t flags, MemoryHandle* infoBlock,
    MemoryHandle* pixelBlock, PluginProgressFunction, std::int32_t) {
    TestPicture picture;
    if ((flags & PluginInputKindMask) != PluginInputMemory)
        return PluginUnknownFormat;
    if (!Parse(buffer, length, picture))
        return PluginUnknownFormat;
    int bits = picture.lie == 1 ? 24 : picture.depth;
    std::int64_t stride = BitmapStride(picture.width, bits);
    std::size_t size = static_cast<std::size_t>(stride * picture.height) - (picture.lie == 2);
    *infoBlock = AllocateMemoryBlock(PluginInfoBlockSize);
    *pixelBlock = AllocateMemoryBlock(size);
    auto* info = static_cast<std::uint8_t*>(LockMemoryBlock(*infoBlock));
    auto* pixels = static_cast<std::uint8_t*>(LockMemoryBlock(*pixelBlock));
    BitmapInfoHeader header{};
    header.size = sizeof header;
    header.width = picture.width;
    header.height = picture.height;
    header.planes = 1;
    header.bitCount = static_cast<std::uint16_t>(bits);
    std::memcpy(info, &header, sizeof header);
    for (int k = 0; k < 256; ++k) {
        RgbQuad color{static_cast<std::uint8_t>(k), static_cast<std::uint8_t>(255 - k),
                      static_cast<std::uint8_t>(k / 2), 0};
        std::memcpy(info + sizeof header + 4 * k, &color, 4);
    }
    // Pixel (x, y) of row y (bottom-up): index x + 3y for 8 bits, blue x, green y, red x ^ y
    // and alpha x * y otherwise.
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            std::size_t at = static_cast<std::size_t>(stride * y + x * bits / 8);
            if (at + bits / 8 > size)
                continue;
            if (bits == 8) {
                pixels[at] = static_cast<std::uint8_t>(x + 3 * y);
                continue;
            }
            pixels[at] = static_cast<std::uint8_t>(x);
            pixels[at + 1] = static_cast<std::uint8_t>(y);
            pixels[at + 2] = static_cast<std::uint8_t>(x ^ y);
            if (bits == 32)
                pixels[at + 3] = static_cast<std::uint8_t>(x * y);
        }
    }
    UnlockMemoryBlock(*infoBlock);
    UnlockMemoryBlock(*pixelBlock);
    return PluginSuccess;
}

}  // extern "C"
