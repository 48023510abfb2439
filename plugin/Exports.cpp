// The five exported entry points of imgplugin, with C linkage, and the registration that runs
// when the library is loaded. Everything else in the library stays hidden (imgplugin.map).

#include <type_traits>

#include "plugin/MstHandlers.h"

#define IMGPLUGIN_EXPORT extern "C" __attribute__((visibility("default")))

IMGPLUGIN_EXPORT std::int32_t GetPluginInfo(std::int32_t infoNumber, char* buffer,
                                            std::int32_t bufferLength) {
    return imgplugin::GetPluginInfo(infoNumber, buffer, bufferLength);
}

IMGPLUGIN_EXPORT std::int32_t IsSupported(const char* fileName, std::uintptr_t handleOrBuffer) {
    return imgplugin::IsSupported(fileName, handleOrBuffer);
}

IMGPLUGIN_EXPORT std::int32_t GetPictureInfo(const char* nameOrBuffer, std::int32_t lengthOrOffset,
                                             std::uint32_t flags, PictureInfo* info) {
    return imgplugin::GetPictureInfo(nameOrBuffer, lengthOrOffset, flags, info);
}

IMGPLUGIN_EXPORT std::int32_t GetPicture(const char* nameOrBuffer, std::int32_t lengthOrOffset,
                                         std::uint32_t flags, MemoryHandle* infoBlock,
                                         MemoryHandle* pixelBlock, PluginProgressFunction progress,
                                         std::int32_t data) {
    return imgplugin::GetPicture(nameOrBuffer, lengthOrOffset, flags, infoBlock, pixelBlock,
                                 progress, data);
}

IMGPLUGIN_EXPORT std::int32_t GetPreview(const char* nameOrBuffer, std::int32_t lengthOrOffset,
                                         std::uint32_t flags, MemoryHandle* infoBlock,
                                         MemoryHandle* pixelBlock, PluginProgressFunction progress,
                                         std::int32_t data) {
    return imgplugin::GetPreview(nameOrBuffer, lengthOrOffset, flags, infoBlock, pixelBlock,
                                 progress, data);
}

// The exports must keep the shapes the host calls them through.
static_assert(std::is_same_v<decltype(&GetPluginInfo), GetPluginInfoFunction>);
static_assert(std::is_same_v<decltype(&IsSupported), IsSupportedFunction>);
static_assert(std::is_same_v<decltype(&GetPictureInfo), GetPictureInfoFunction>);
static_assert(std::is_same_v<decltype(&GetPicture), GetPictureFunction>);
static_assert(std::is_same_v<decltype(&GetPreview), GetPreviewFunction>);

namespace {

// Every load registers afresh: the host loads the library for one picture at a time.
__attribute__((constructor)) void RegisterAtLoad() {
    imgplugin::RegisterMstPlugin();
}

}  // namespace
