#pragma once
// The host side of the image plug-ins: reads one picture file that the graphics library does
// not read itself, either as a plain bitmap or through the first plug-in in the plug-in folder
// that accepts it. Created for one load; each plug-in is loaded only while it is tried.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/FileHandle.h"
#include "platform/pluginhost/PluginAbi.h"

// A picture as a plug-in handed it back, as 24- or 32-bit rows.
struct PluginPicture {
    BitmapInfoHeader header{};
    RgbQuad firstColor{};
    std::int32_t stride = 0;  // bytes per row, a multiple of 4
    std::vector<std::uint8_t> rows;
};

// Reads the blocks a plug-in's GetPicture handed over for a picture of `colorDepth` bits: the
// info block (a bitmap header, then the first colour or the 256-colour palette) and the pixel
// block. Locks both once. True when `picture` holds it; false when the blocks are too small or
// do not agree with the depth, and then `picture` is left as it was.
bool ReadPluginPicture(std::int32_t colorDepth, MemoryHandle infoBlock, MemoryHandle pixelBlock,
                       PluginPicture& picture);

class PictureLoader {
  public:
    // The folder searched for plug-ins; null means ".". One trailing backslash is dropped. 1.
    int SetFolder(const char* folder);
    // The plug-ins' file extension; null means "spi". 1.
    int SetExtension(const char* extension);
    // Reads the picture at the data name `path`: 1 when `pixels` holds it, 0 otherwise.
    int Read(const char* path);

    // The entry points of the plug-in being tried; null outside Read.
    GetPluginInfoFunction getPluginInfo = nullptr;
    IsSupportedFunction isSupported = nullptr;
    GetPictureInfoFunction getPictureInfo = nullptr;
    GetPictureFunction getPicture = nullptr;

    std::string extension = "spi";
    std::string folder;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t bitCount = 0;         // 24 or 32 after a successful read
    std::int32_t stride = 0;           // bytes per row, a multiple of 4
    std::vector<std::uint8_t> pixels;  // rows bottom-up, blue-green-red(-alpha)
    std::int32_t pixelBytes = 0;
    BitmapInfoHeader header{};  // as the plug-in (or the bitmap) gave it
    RgbQuad firstColor{};

  private:
    struct Source;
    // Tries the plug-in at `libraryPath` when it is trusted and none of the files in `skip`,
    // noting it in `tried` when given: 1 when it read the picture.
    int TryPlugin(const std::string& libraryPath, const Source& source,
                  std::vector<FileIdentity>* tried, const std::vector<FileIdentity>& skip = {});
    // Keeps a picture of 24 or 32 bits: its header, first palette colour and rows. 1.
    int Keep(const BitmapInfoHeader& taken, RgbQuad color, std::int32_t rowBytes,
             std::vector<std::uint8_t> rows);
};
