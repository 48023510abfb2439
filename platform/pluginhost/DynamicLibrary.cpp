// Dynamic libraries through dlopen: every symbol is bound at load, no symbol is shared with
// later loads, and a file that is no library of this platform is a plain failure.

#include "platform/pluginhost/DynamicLibrary.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <mutex>
#include <vector>

namespace {

// A memory file holding `bytes` that nothing can change any more (sealed against writing,
// growing and shrinking, and against unsealing), or -1.
int SealedMemoryFile(std::span<const std::uint8_t> bytes, const std::string& path) {
    // The name only labels the mapping (/proc/PID/maps, debuggers).
    std::string label = path.substr(path.find_last_of('/') + 1).substr(0, 200);
    int fd = memfd_create(label.c_str(), MFD_CLOEXEC | MFD_ALLOW_SEALING);
    if (fd < 0)
        return -1;
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            close(fd);
            return -1;
        }
        done += static_cast<std::size_t>(n);
    }
    if (fcntl(fd, F_ADD_SEALS, F_SEAL_WRITE | F_SEAL_GROW | F_SEAL_SHRINK | F_SEAL_SEAL) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

// The memory file of the last library loaded. The game loads its plug-in once for every
// picture, and a memory file made afresh each time costs about as much again as the load itself
// (its pages are new each time); sealed, the kept one still holds exactly what it was made of.
struct KeptMemoryFile {
    std::mutex mutex;
    std::vector<std::uint8_t> bytes;
    int descriptor = -1;

    // A sealed memory file holding `bytes`, or -1.
    int For(std::span<const std::uint8_t> wanted, const std::string& path) {
        if (descriptor >= 0 && std::equal(wanted.begin(), wanted.end(), bytes.begin(), bytes.end()))
            return descriptor;
        if (descriptor >= 0)
            close(descriptor);
        bytes.clear();
        descriptor = SealedMemoryFile(wanted, path);
        if (descriptor >= 0)
            bytes.assign(wanted.begin(), wanted.end());
        return descriptor;
    }
};

}  // namespace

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

int DynamicLibrary::Open(std::span<const std::uint8_t> bytes, const std::string& path) {
    Close();
    static KeptMemoryFile kept;
    std::lock_guard<std::mutex> lock(kept.mutex);
    int fd = kept.For(bytes, path);
    if (fd < 0)
        return 0;
    std::string sealed = "/proc/self/fd/" + std::to_string(fd);
    handle = dlopen(sealed.c_str(), RTLD_NOW | RTLD_LOCAL);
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
