// Read-only regular files through POSIX descriptors.

#include "platform/FileHandle.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/FileArrival.h"
#include "platform/GameFolderBounds.h"

namespace {

// ReadAll compares the size noted at open with this limit before it allocates, so an oversized
// file costs no memory.
constexpr std::uint64_t MaxWholeFileBytes = 0x7FFFFFFF;

}  // namespace

ReadOnlyFile::~ReadOnlyFile() {
    Close();
}

// The source is left at -1, so its destructor closes nothing and the descriptor keeps a single
// owner.
ReadOnlyFile::ReadOnlyFile(ReadOnlyFile&& other) noexcept
    : descriptor(other.descriptor), identity(other.identity) {
    other.descriptor = -1;
}

ReadOnlyFile& ReadOnlyFile::operator=(ReadOnlyFile&& other) noexcept {
    // Without this test a self-move would close the very descriptor it is about to keep.
    if (this != &other) {
        Close();
        descriptor = other.descriptor;
        identity = other.identity;
        other.descriptor = -1;
    }
    return *this;
}

int ReadOnlyFile::Open(const std::string& path) {
    // Closing comes before any check, so a failed open, even of an empty path, leaves the object
    // closed rather than still holding the previous file.
    Close();
    if (path.empty())
        return 0;
    AwaitFileArrival(path);
    // Without O_NONBLOCK, opening a FIFO would wait for a writer that never comes.
    return Adopt(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
}

int ReadOnlyFile::OpenInGameFolder(const std::string& path) {
    Close();
    if (path.empty())
        return 0;
    AwaitFileArrival(path);
    return Adopt(OpenBeneathGameFolder(path));
}

int ReadOnlyFile::Adopt(int fd) {
    if (fd < 0)
        return 0;
    struct stat st;
    // The type is checked on the descriptor, not the path, so the answer holds for the file that
    // was actually opened, whatever happens to the name later.
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return 0;
    }
    // Non-blocking mode was needed only for the open itself; the other status flags are read first
    // so that they survive the change.
    int flags = fcntl(fd, F_GETFL);
    if (flags < 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        close(fd);
        return 0;
    }
    // The members are set only after every check has passed, so each failure path above closes fd
    // itself.
    descriptor = fd;
    identity.device = static_cast<std::uint64_t>(st.st_dev);
    identity.inode = static_cast<std::uint64_t>(st.st_ino);
    identity.size = static_cast<std::uint64_t>(st.st_size);
    identity.modifiedNanoseconds =
        static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return 1;
}

void ReadOnlyFile::Close() {
    if (descriptor >= 0)
        close(descriptor);
    descriptor = -1;
    identity = {};
}

bool ReadOnlyFile::ReadAll(std::vector<std::uint8_t>& bytes) const {
    // Every reader of whole files takes their length as a 32-bit count; a larger file is no
    // data of this game.
    if (descriptor < 0 || identity.size > MaxWholeFileBytes)
        return false;
    std::vector<std::uint8_t> read(static_cast<std::size_t>(identity.size));
    std::size_t done = 0;
    // pread may deliver less than was asked, so the loop goes on from done. It leaves the
    // descriptor's own position alone, so a stream released afterwards still starts at the
    // beginning. An empty file skips the loop and succeeds.
    while (done < read.size()) {
        ssize_t n =
            pread(descriptor, read.data() + done, read.size() - done, static_cast<off_t>(done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;  // a failed read, or the file was cut short while it was read
        done += static_cast<std::size_t>(n);
    }
    // The caller's vector changes only here, so a failed read leaves it as it was.
    bytes = std::move(read);
    return true;
}

std::FILE* ReadOnlyFile::ReleaseAsStream() {
    if (descriptor < 0)
        return nullptr;
    std::FILE* stream = fdopen(descriptor, "rb");
    if (!stream)
        return nullptr;
    // From here fclose on the stream closes the descriptor; keeping it would close it twice. When
    // fdopen fails, the descriptor stays owned here.
    descriptor = -1;
    identity = {};
    return stream;
}
