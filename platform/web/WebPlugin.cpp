// Dynamic libraries in the browser: there is no loader, so the image plug-in is linked into the
// program and "loading" the data set's SYSTEM/imgplugin.dll hands out its five entry points.
// The file must still be there, so the search order and fallbacks stay as on the desktop; no
// other library can load.

#include <sys/stat.h>
#include <cstring>

#include "platform/Files.h"
#include "platform/plugin/DynamicLibrary.h"
#include "plugin/MstHandlers.h"

namespace {

// Stands for the one library that can be open.
int builtIn = 0;

bool NamesBuiltInPlugin(const std::string& path) {
    std::size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    struct stat st;
    return EqualsIgnoringAsciiCase(name, "imgplugin.dll") && stat(path.c_str(), &st) == 0 &&
           S_ISREG(st.st_mode);
}

}  // namespace

DynamicLibrary::~DynamicLibrary() {
    Close();
}

int DynamicLibrary::Open(const std::string& path) {
    Close();
    if (!NamesBuiltInPlugin(path))
        return 0;
    // What the library does when it is loaded.
    imgplugin::RegisterMstPlugin();
    handle = &builtIn;
    return 1;
}

void* DynamicLibrary::Symbol(const char* name) const {
    if (!handle || !name)
        return nullptr;
    struct Entry {
        const char* name;
        void* address;
    };
    const Entry entries[] = {
        {"GetPluginInfo", reinterpret_cast<void*>(&imgplugin::GetPluginInfo)},
        {"IsSupported", reinterpret_cast<void*>(&imgplugin::IsSupported)},
        {"GetPictureInfo", reinterpret_cast<void*>(&imgplugin::GetPictureInfo)},
        {"GetPicture", reinterpret_cast<void*>(&imgplugin::GetPicture)},
        {"GetPreview", reinterpret_cast<void*>(&imgplugin::GetPreview)},
    };
    for (const Entry& entry : entries) {
        if (std::strcmp(entry.name, name) == 0)
            return entry.address;
    }
    return nullptr;
}

int DynamicLibrary::Close() {
    handle = nullptr;
    return 1;
}
