#pragma once
// The generic side of the image plug-in: a registration table filled when the library is loaded
// (version, description, file types, three handlers) and the five entry points answered from it.
// The exported C functions (Exports.cpp) only forward here.

#include <cstdint>

#include "platform/pluginhost/PluginAbi.h"

namespace imgplugin {

// What GetPicture asks a decode handler for: the picture is written into `pixels` (stride ×
// height bytes, rows bottom-up) and, for 8 bits per pixel, its colours into `palette`.
struct PictureRequest {
    std::int32_t width;
    std::int32_t height;
    std::int32_t bitCount;
    std::int32_t stride;
    RgbQuad palette[256];
    std::uint8_t* pixels;
};

using CheckHandler = int (*)(const char* fileName);
using InfoHandler = int (*)(const char* fileName, PictureInfo* info);
using DecodeHandler = int (*)(const char* fileName, PictureRequest* request);

constexpr int MaxFileTypes = 10;

struct FileType {
    char pattern[260];
    char description[256];
};

struct Registration {
    char version[4];
    char description[260];
    FileType fileTypes[MaxFileTypes];
    int fileTypeCount;
    CheckHandler checkHandler;
    InfoHandler infoHandler;
    DecodeHandler decodeHandler;
};

// The process-wide table; written only while the library loads.
const Registration& CurrentRegistration();

void ClearRegistration();
// The four version characters ("00IN" for picture input): 1, or 0 when not four long.
int RegisterVersion(const char* version);
// Texts longer than their room are cut. 1.
int RegisterDescription(const char* description);
// 1, or 0 when ten file types are registered already.
int RegisterFileType(const char* pattern, const char* description);
int RegisterHandlers(CheckHandler check, InfoHandler info, DecodeHandler decode);

std::int32_t GetPluginInfo(std::int32_t infoNumber, char* buffer, std::int32_t bufferLength);
std::int32_t IsSupported(const char* fileName, std::uintptr_t handleOrBuffer);
std::int32_t GetPictureInfo(const char* nameOrBuffer, std::int32_t lengthOrOffset,
                            std::uint32_t flags, PictureInfo* info);
std::int32_t GetPicture(const char* nameOrBuffer, std::int32_t lengthOrOffset, std::uint32_t flags,
                        MemoryHandle* infoBlock, MemoryHandle* pixelBlock,
                        PluginProgressFunction progress, std::int32_t data);
std::int32_t GetPreview(const char* nameOrBuffer, std::int32_t lengthOrOffset, std::uint32_t flags,
                        MemoryHandle* infoBlock, MemoryHandle* pixelBlock,
                        PluginProgressFunction progress, std::int32_t data);

}  // namespace imgplugin
