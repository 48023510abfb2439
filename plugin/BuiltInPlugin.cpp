// The plug-in linked into the program where there is no dynamic loader (the browser build): it
// stands in for SYSTEM/imgplugin.dll with the same five entry points, and each load registers
// afresh, as loading the library does.

#include <iterator>

#include "platform/pluginhost/BuiltInLibrary.h"
#include "plugin/MstHandlers.h"

namespace {

const BuiltInSymbol symbols[] = {
    {"GetPluginInfo", reinterpret_cast<void*>(&imgplugin::GetPluginInfo)},
    {"IsSupported", reinterpret_cast<void*>(&imgplugin::IsSupported)},
    {"GetPictureInfo", reinterpret_cast<void*>(&imgplugin::GetPictureInfo)},
    {"GetPicture", reinterpret_cast<void*>(&imgplugin::GetPicture)},
    {"GetPreview", reinterpret_cast<void*>(&imgplugin::GetPreview)},
};

const bool registered = RegisterBuiltInLibrary({"imgplugin.dll", &imgplugin::RegisterMstPlugin,
                                                symbols, static_cast<int>(std::size(symbols))});

}  // namespace
