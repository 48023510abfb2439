// Dynamic libraries through dlopen: every symbol is bound at load, nothing is shared with
// later loads, and a file that is no library of this platform is a plain failure.

#include "platform/pluginhost/DynamicLibrary.h"

#include <dlfcn.h>
#include <unistd.h>

DynamicLibrary::~DynamicLibrary() {
    Close();
}

int DynamicLibrary::Open(const std::string& path) {
    Close();
    // A bare name would be looked up on the library search path; always load the file named.
    std::string file = path.find('/') == std::string::npos ? "./" + path : path;
    handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    return handle ? 1 : 0;
}

int DynamicLibrary::Open(const ReadOnlyFile& file, const std::string& path) {
    Close();
    if (!file.IsOpen())
        return 0;
    std::string open = "/proc/self/fd/" + std::to_string(file.Descriptor());
    handle = dlopen(open.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle)
        return 1;
    if (access("/proc/self/fd", F_OK) == 0)
        return 0;  // the file is no library of this system
    return Open(path);
}

void* DynamicLibrary::Symbol(const char* name) const {
    return handle ? dlsym(handle, name) : nullptr;
}

int DynamicLibrary::Close() {
    if (handle)
        dlclose(handle);
    handle = nullptr;
    return 1;
}
