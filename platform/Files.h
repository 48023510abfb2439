#pragma once
// Stands in for the Windows file system the data was made for: relative names written
// Windows-style ("SYSTEM\\CURSOR.mst"), in code page 932, matched without regard to the case
// of ASCII letters. Every file the program opens goes through ResolvePath.

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "platform/FileHandle.h"
#include "platform/NonCopyable.h"

// What the resolver needs to know of a file system; tests may hand in their own.
class DirectoryReader {
  public:
    virtual ~DirectoryReader() = default;
    // Whether `path` names an existing file or folder.
    virtual bool Exists(const std::string& path) const;
    // Whether `path` names an existing folder.
    virtual bool IsDirectory(const std::string& path) const;
    // The names in the folder `path` (without "." and ".."), sorted by byte value.
    virtual std::vector<std::string> List(const std::string& path) const;
    // The first name in List's order equal to `name` when ASCII letters are folded; empty when
    // none is.
    virtual std::string FindIgnoringAsciiCase(const std::string& path, std::string_view name) const;
};

// The reader of the real file system. While a ScopedFolderListings lives on the calling thread,
// it lists each folder (told apart by device and inode) once and finds folded names in that
// listing by lookup.
const DirectoryReader& RealDirectoryReader();

// A load's worth of resolving: a load that names thousands of missing files in a folder of
// thousands lists that folder once, not once per name. A folder that changes while a scope
// lives may be seen as it was when first listed; the next scope lists it again. Scopes nest;
// the listings go when the outermost ends.
class ScopedFolderListings : NonCopyable {
  public:
    ScopedFolderListings();
    ~ScopedFolderListings();
};

// How many folders the real file system's reader has listed since the program started.
std::uint64_t FolderListingsMade();

// The largest data file the game opens: none of its files comes near it, and a larger one (a
// sparse file of gigabytes in a stranger's folder) is refused as a damaged file is, rather than
// read whole into memory.
inline constexpr std::uint64_t MaxDataFileBytes = std::uint64_t{256} << 20;

// Splits a code-page-932 (or UTF-8) name at its separators, '\\' and '/', taking a separator
// byte only at a character boundary. Empty components are dropped.
std::vector<std::string> SplitDataPath(std::string_view name);

// Turns a name from the data into UTF-8: valid UTF-8 stays as it is, anything else is read
// as code page 932. Bytes that code page 932 cannot map become '?'.
std::string DataNameToUtf8(std::string_view name);

// Whether two names are equal when ASCII letters are folded; other bytes must match exactly.
bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b);
// Whether a name ends with the suffix when ASCII letters are folded.
bool EndsWithIgnoringAsciiCase(std::string_view name, std::string_view suffix);

// Finds the real path for a relative (or absolute) data name. Each component is matched
// exactly first, then without regard to ASCII case; a component that matches nothing is
// kept as it is, so opening the result fails as it would have on the original system.
std::string ResolvePath(std::string_view name,
                        const DirectoryReader& reader = RealDirectoryReader());

// Whether the data name `name`, taken inside the data folder `folder` (a leading separator or a
// drive-like first component stays below it), stays inside the game folder: its ".." components
// climb no higher than the game folder (for an absolute `folder`, no higher than that folder).
// Names that files of the data give go through this, so a damaged or hostile file cannot make
// the game read elsewhere.
bool StaysInsideFolder(std::string_view folder, std::string_view name);

// Opens a data file through ResolvePath into `file` (regular files only, see ReadOnlyFile): 1/0.
// A relative name opens only what lies inside the game folder, the working folder, or inside an
// installed data set a link leads into (GameFolderBounds.h): a link that leads elsewhere loads
// as a missing file. Files larger than MaxDataFileBytes are refused.
int OpenDataFile(std::string_view name, ReadOnlyFile& file);

// Opens `path`, which ResolvePath gave for a data name, as OpenDataFile does: 1/0.
int OpenResolvedDataFile(const std::string& path, ReadOnlyFile& file);

// Opens a data file for reading in binary mode through ResolvePath; null on failure, and for
// what is not a regular file (a folder, a FIFO, a device).
std::FILE* OpenDataFile(std::string_view name);

// Reads a whole data file as it was when opened; false when it cannot be opened or read.
bool ReadDataFile(std::string_view name, std::vector<std::uint8_t>& bytes);

// Whether the data name (through ResolvePath) is a folder.
bool IsDataFolder(std::string_view name);
// The working folder's absolute path, or "." when it cannot be told.
std::string WorkingFolder();
