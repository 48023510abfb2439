#pragma once
// Stands in for opening a file read only as a plain system handle. Does: regular files only,
// opened without blocking and without becoming a controlling terminal, so a FIFO or a device
// node put where a data file belongs is refused at once; whole-file reads bounded by the size
// the file had when it was opened. Does not: write, seek, or follow the file's later growth.

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/NonCopyable.h"

// What tells one file from another on this system, and whether it changed since.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::uint64_t size = 0;
    std::int64_t modifiedNanoseconds = 0;

    bool SameFile(const FileIdentity& other) const {
        return device == other.device && inode == other.inode;
    }
    bool operator==(const FileIdentity& other) const = default;
    auto operator<=>(const FileIdentity& other) const = default;
};

class ReadOnlyFile : NonCopyable {
  public:
    ReadOnlyFile() = default;
    ~ReadOnlyFile();
    ReadOnlyFile(ReadOnlyFile&& other) noexcept;
    ReadOnlyFile& operator=(ReadOnlyFile&& other) noexcept;

    // Opens the real path `path` when it names a regular file: 1/0. A file already open is
    // closed first.
    int Open(const std::string& path);
    // Opens `path`, relative to the working folder, as Open does, when what it names lies
    // inside the game folder or an installed data set (see GameFolderBounds.h): 1/0.
    int OpenInGameFolder(const std::string& path);
    void Close();
    bool IsOpen() const { return descriptor >= 0; }
    // The open descriptor (what a plug-in's IsSupported receives), or -1.
    int Descriptor() const { return descriptor; }
    // Device, inode, size and modification time as they were at Open.
    const FileIdentity& Identity() const { return identity; }

    // Reads the file from its start, at most the size it had at Open (bytes appended since
    // are not taken). False when a read fails or the file has become shorter meanwhile.
    bool ReadAll(std::vector<std::uint8_t>& bytes) const;
    // Hands the descriptor over as a C stream (the file is no longer owned here); null when
    // nothing is open or the stream cannot be made.
    std::FILE* ReleaseAsStream();

  private:
    // Takes over a descriptor opened non-blocking when it names a regular file, else closes it
    // (-1 is a failed open): 1/0.
    int Adopt(int openDescriptor);

    int descriptor = -1;
    FileIdentity identity;
};
