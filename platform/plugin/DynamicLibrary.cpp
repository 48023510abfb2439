// Dynamic libraries through dlopen: every symbol is bound at load, nothing is shared with
// later loads, and a file that is no library of this platform is a plain failure.

#include "platform/plugin/DynamicLibrary.h"

#include <dlfcn.h>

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

void* DynamicLibrary::Symbol(const char* name) const {
    return handle ? dlsym(handle, name) : nullptr;
}

int DynamicLibrary::Close() {
    if (handle)
        dlclose(handle);
    handle = nullptr;
    return 1;
}
