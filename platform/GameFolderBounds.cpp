// The game folder's bounds on Linux: openat2 where the kernel has it (5.6 on), path checks
// elsewhere (an older kernel, a filter that refuses the call, the browser's file system).

#include "platform/GameFolderBounds.h"

#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>

#if defined(SYS_openat2) && !defined(__EMSCRIPTEN__) && __has_include(<linux/openat2.h>)
#include <linux/openat2.h>
#define TILEGAME_HAS_OPENAT2 1
#endif

namespace {

constexpr int OpenFlags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

// The install layout's data sets from the program's folder, set by packaging/CMakeLists.txt.
const char* const DataSetsFromProgram[] = {
#ifdef TILEGAME_PROGRAM_TO_DATA
    TILEGAME_PROGRAM_TO_DATA,
#endif
#ifdef TILEGAME_PROGRAM_TO_DATA_EN
    TILEGAME_PROGRAM_TO_DATA_EN,
#endif
};

std::atomic<bool> kernelCheckAllowed{true};

std::string RealPath(const std::string& path) {
    char* real = realpath(path.c_str(), nullptr);
    if (!real)
        return {};
    std::string result = real;
    std::free(real);
    return result;
}

std::vector<std::string> ResolvedFolders(const std::vector<std::string>& folders) {
    std::vector<std::string> resolved;
    for (const std::string& folder : folders) {
        std::string real = RealPath(folder);
        if (!real.empty() && real != "/")
            resolved.push_back(std::move(real));
    }
    return resolved;
}

std::vector<std::string>& DataSets() {
    static std::vector<std::string> sets = [] {
        std::vector<std::string> beside;
        std::string program = ProgramFolder();
        if (!program.empty()) {
            for (const char* relative : DataSetsFromProgram)
                beside.push_back(program + "/" + relative);
        }
        return ResolvedFolders(beside);
    }();
    return sets;
}

// The part of the resolved path `real` below the resolved folder `folder`, or empty.
std::string PathBelow(const std::string& folder, const std::string& real) {
    if (folder == "/")
        return real.size() > 1 && real[0] == '/' ? real.substr(1) : std::string();
    if (real.size() <= folder.size() + 1 || real.compare(0, folder.size(), folder) != 0 ||
        real[folder.size()] != '/') {
        return {};
    }
    return real.substr(folder.size() + 1);
}

// Where a data file may end: the game folder itself, then the installed data sets.
std::vector<std::string> AllowedFolders() {
    std::vector<std::string> folders;
    std::string game = RealPath(".");
    if (!game.empty())
        folders.push_back(std::move(game));
    const std::vector<std::string>& sets = DataSets();
    folders.insert(folders.end(), sets.begin(), sets.end());
    return folders;
}

int Refuse() {
    errno = EXDEV;
    return -1;
}

#ifdef TILEGAME_HAS_OPENAT2
int OpenAt2(int folder, const std::string& path, std::uint64_t resolve) {
    open_how how{};
    how.flags = OpenFlags;
    how.resolve = resolve;
    for (int attempt = 0;; ++attempt) {
        long fd = syscall(SYS_openat2, folder, path.c_str(), &how, sizeof how);
        // EAGAIN: a rename raced the walk, and the kernel could not prove ".." stayed inside.
        if (fd >= 0 || (errno != EAGAIN && errno != EINTR) || attempt == 8)
            return static_cast<int>(fd);
    }
}

// Whether the kernel walks names beneath a folder: asked once, with a walk that needs nothing.
bool KernelChecksBeneath() {
    static const bool available = [] {
        open_how how{};
        how.flags = O_PATH | O_CLOEXEC;
        how.resolve = RESOLVE_BENEATH;
        long fd = syscall(SYS_openat2, AT_FDCWD, ".", &how, sizeof how);
        if (fd >= 0)
            close(static_cast<int>(fd));
        // A seccomp filter that does not know the call answers EPERM.
        return fd >= 0 || (errno != ENOSYS && errno != EPERM);
    }();
    return available && kernelCheckAllowed;
}

int OpenWithKernelCheck(const std::string& path) {
    int fd = OpenAt2(AT_FDCWD, path, RESOLVE_BENEATH);
    if (fd >= 0 || errno != EXDEV)
        return fd;
    // A link on the way leads out, or is absolute: where it ends decides, and the file is
    // opened again beneath the folder it ends in, along the path that has no links left.
    std::string real = RealPath(path);
    for (const std::string& allowed : AllowedFolders()) {
        std::string inside = PathBelow(allowed, real);
        if (inside.empty())
            continue;
        int folder = open(allowed.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (folder < 0)
            return -1;
        fd = OpenAt2(folder, inside, RESOLVE_BENEATH | RESOLVE_NO_SYMLINKS);
        int saved = errno;
        close(folder);
        errno = saved;
        return fd;
    }
    return Refuse();
}
#endif

// Without the kernel's check: the resolved path must lie inside, and so must the file opened,
// which a link swapped in after the first check would change.
int OpenWithPathChecks(const std::string& path) {
    std::string real = RealPath(path);
    if (real.empty())
        return -1;  // errno from realpath: missing, a loop, no access
    std::vector<std::string> allowed = AllowedFolders();
    auto inside = [&](const std::string& resolved) {
        return std::any_of(allowed.begin(), allowed.end(), [&](const std::string& folder) {
            return !PathBelow(folder, resolved).empty();
        });
    };
    if (!inside(real))
        return Refuse();
    int fd = open(real.c_str(), OpenFlags | O_NOFOLLOW);
    if (fd < 0)
        return -1;
    char opened[PATH_MAX];
    ssize_t n = readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), opened, sizeof opened);
    if (n > 0 && !inside(std::string(opened, static_cast<std::size_t>(n)))) {
        close(fd);
        return Refuse();
    }
    return fd;
}

}  // namespace

int OpenBeneathGameFolder(const std::string& path) {
    if (path.empty() || path[0] == '/') {
        errno = path.empty() ? ENOENT : EXDEV;
        return -1;
    }
#ifdef TILEGAME_HAS_OPENAT2
    if (KernelChecksBeneath())
        return OpenWithKernelCheck(path);
#endif
    return OpenWithPathChecks(path);
}

std::string ProgramFolder() {
    // The kernel's link names the program's resolved path; in the browser the link is all there
    // is (its target is no file), so it is read rather than resolved.
    char buffer[4096];
    ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0)
        return {};
    std::string program(buffer, static_cast<std::size_t>(n));
    std::size_t slash = program.rfind('/');
    if (slash == std::string::npos)
        return {};
    // A program in the root folder (the browser's virtual file system) has "/" for its folder.
    return slash == 0 ? std::string("/") : program.substr(0, slash);
}

void SetInstalledDataSets(const std::vector<std::string>& folders) {
    DataSets() = ResolvedFolders(folders);
}

void UseKernelBeneathCheck(bool use) {
    kernelCheckAllowed = use;
}
