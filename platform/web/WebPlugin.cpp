// Dynamic libraries in the browser: there is no loader, so a library linked into the program
// (BuiltInLibrary) stands in for the file of its name. The file must still be there, so the
// plug-in search order and its fallbacks stay as on the desktop; no other library can load.

#include <sys/stat.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/Files.h"
#include "platform/pluginhost/BuiltInLibrary.h"
#include "platform/pluginhost/DynamicLibrary.h"

namespace {

std::vector<BuiltInLibrary>& Registered() {
    static std::vector<BuiltInLibrary> libraries;
    return libraries;
}

std::string_view FileName(std::string_view path) {
    std::size_t slash = path.find_last_of('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

bool IsFile(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

bool RegisterBuiltInLibrary(const BuiltInLibrary& library) {
    Registered().push_back(library);
    return true;
}

const BuiltInLibrary* FindBuiltInLibrary(std::string_view path) {
    for (const BuiltInLibrary& library : Registered()) {
        if (EqualsIgnoringAsciiCase(FileName(path), library.fileName))
            return &library;
    }
    return nullptr;
}

DynamicLibrary::~DynamicLibrary() {
    Close();
}

int DynamicLibrary::Open(const std::string& path) {
    Close();
    const BuiltInLibrary* library = FindBuiltInLibrary(path);
    if (!library || !IsFile(path))
        return 0;
    if (library->onLoad)
        library->onLoad();
    handle = const_cast<BuiltInLibrary*>(library);
    return 1;
}

int DynamicLibrary::Open(std::span<const std::uint8_t>, const std::string& path) {
    // What a checked file stands for is known by its name: its bytes are no code here.
    return Open(path);
}

void* DynamicLibrary::Symbol(const char* name) const {
    const auto* library = static_cast<const BuiltInLibrary*>(handle);
    if (!library || !name)
        return nullptr;
    for (int i = 0; i < library->symbolCount; ++i) {
        if (std::strcmp(library->symbols[i].name, name) == 0)
            return library->symbols[i].address;
    }
    return nullptr;
}

int DynamicLibrary::Close() {
    handle = nullptr;
    return 1;
}
