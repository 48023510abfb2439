#pragma once
// Stands in for the image input plug-in interface of the system the game was made for: the
// five entry points, the picture record, the bitmap header and the result codes, as carried on
// this platform. Addresses and handles are pointer-sized; every other argument is 32 bits.
// Leaves out the plug-in kinds other than picture input (archives, previews of other kinds).

#include <cstddef>
#include <cstdint>

#include "platform/pluginhost/MemoryBlock.h"

extern "C" {

// The low three bits of the flags of GetPictureInfo, GetPicture and GetPreview.
enum PluginInputKind : std::uint32_t {
    PluginInputFile = 0,    // the first argument is a file name
    PluginInputMemory = 7,  // the first argument points to the file's bytes, the second counts them
};
constexpr std::uint32_t PluginInputKindMask = 7;

enum PluginResult : std::int32_t {
    PluginSuccess = 0,
    PluginNotImplemented = -1,
    PluginUnknownFormat = 2,
    PluginBrokenData = 3,
    PluginOutOfMemory = 4,
    PluginMemoryError = 5,
    PluginFileReadError = 6,
    PluginInternalError = 8,
};

#pragma pack(push, 1)

// Filled by GetPictureInfo.
struct PictureInfo {
    std::int32_t left;
    std::int32_t top;
    std::int32_t width;
    std::int32_t height;
    std::uint16_t horizontalDensity;
    std::uint16_t verticalDensity;
    std::int16_t colorDepth;
    MemoryHandle infoText;  // a block with text about the picture, or null; the caller frees it
};

// The device-independent bitmap header at the start of GetPicture's info block.
struct BitmapInfoHeader {
    std::uint32_t size;
    std::int32_t width;
    std::int32_t height;  // positive: the first row in memory is the bottom row
    std::uint16_t planes;
    std::uint16_t bitCount;
    std::uint32_t compression;
    std::uint32_t imageSize;
    std::int32_t xPixelsPerMeter;
    std::int32_t yPixelsPerMeter;
    std::uint32_t colorsUsed;
    std::uint32_t colorsImportant;
};

struct RgbQuad {
    std::uint8_t blue;
    std::uint8_t green;
    std::uint8_t red;
    std::uint8_t reserved;
};

#pragma pack(pop)

static_assert(sizeof(PictureInfo) == 22 + sizeof(void*));
static_assert(offsetof(PictureInfo, colorDepth) == 20);
static_assert(sizeof(BitmapInfoHeader) == 40);
static_assert(sizeof(RgbQuad) == 4);

// The info block GetPicture hands out: the header, then room for a 256-entry palette (and one
// spare entry). A host reading an 8-bit picture needs at least the header and the palette.
constexpr std::size_t PluginInfoBlockSize = 1068;
constexpr std::size_t PluginPaletteBytes = 256 * sizeof(RgbQuad);

// Called by a plug-in to report progress; never called by the plug-ins of this game.
using PluginProgressFunction = std::int32_t (*)(std::int32_t done, std::int32_t total,
                                                std::int32_t data);

using GetPluginInfoFunction = std::int32_t (*)(std::int32_t infoNumber, char* buffer,
                                               std::int32_t bufferLength);
using IsSupportedFunction = std::int32_t (*)(const char* fileName, std::uintptr_t handleOrBuffer);
using GetPictureInfoFunction = std::int32_t (*)(const char* nameOrBuffer,
                                                std::int32_t lengthOrOffset, std::uint32_t flags,
                                                PictureInfo* info);
using GetPictureFunction = std::int32_t (*)(const char* nameOrBuffer, std::int32_t lengthOrOffset,
                                            std::uint32_t flags, MemoryHandle* infoBlock,
                                            MemoryHandle* pixelBlock,
                                            PluginProgressFunction progress, std::int32_t data);
using GetPreviewFunction = GetPictureFunction;

}  // extern "C"

// Bytes per row of a bottom-up bitmap: rows padded to a multiple of 4 bytes. Computed in
// 64 bits so that damaged sizes cannot wrap around.
inline std::int64_t BitmapStride(std::int64_t width, std::int64_t bitCount) {
    return ((width * bitCount + 31) / 32) * 4;
}

// The largest picture side either side of the interface accepts.
constexpr std::int32_t MaxPictureSide = 16384;
