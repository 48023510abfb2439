// Case-insensitive, code-page-aware name resolution on a POSIX file system.
// Does: '\\' and '/' separators, CP932 names through iconv, ASCII case folding.
// Does not: drive letters or UNC names (the data only uses relative names).

#include "platform/Files.h"

#include <dirent.h>
#include <iconv.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <map>
#include <unordered_map>
#include <utility>

#include "platform/Cp932.h"

namespace {

// Tells whether a byte begins a two-byte CP932 character. The gap from 0xA0 to 0xDF matters:
// half-width katakana there are single bytes, and taking one for a lead byte would swallow the
// character after it.
bool IsLeadByte(unsigned char c) {
    return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

// Decides for a whole name whether it is read as UTF-8 or as CP932, so it is strict: one malformed
// sequence makes the entire name count as CP932. Plain ASCII and the empty name pass.
bool IsValidUtf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        std::size_t extra;
        std::uint32_t min;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1;
            min = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            min = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            min = 0x10000;
        } else {
            return false;
        }
        // The last continuation byte sits at i + extra and must exist. A three-byte lead at index
        // 4 of a six-byte name needs index 6 and is refused.
        if (i + extra >= s.size())
            return false;
        // The shift leaves just the lead byte's payload bits: 0x1F for one continuation byte, 0x0F
        // for two, 0x07 for three.
        std::uint32_t code = c & (0x3F >> extra);
        for (std::size_t k = 1; k <= extra; ++k) {
            unsigned char t = static_cast<unsigned char>(s[i + k]);
            if ((t & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (t & 0x3F);
        }
        // Refuses overlong forms, surrogates and values past the Unicode range. For example C0 AF
        // decodes to 0x2F, below the minimum of 0x80, so a '/' cannot be spelled in two bytes.
        if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += extra + 1;
    }
    return true;
}

// Converts through a small buffer in as many rounds as the name needs; iconv itself moves inPtr
// and inLeft past what it has consumed.
std::string Cp932ToUtf8(std::string_view s) {
    iconv_t cd = iconv_open("UTF-8", "CP932");
    // A C library that knows only plain Shift_JIS (the browser's).
    if (cd == reinterpret_cast<iconv_t>(-1))
        return Cp932ToUtf8ThroughShiftJis(s);
    std::string out;
    std::string in(s);
    char* inPtr = in.data();
    std::size_t inLeft = in.size();
    char buffer[256];
    while (inLeft > 0) {
        char* outPtr = buffer;
        std::size_t outLeft = sizeof buffer;
        std::size_t r = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
        out.append(buffer, static_cast<std::size_t>(outPtr - buffer));
        // E2BIG only means that the buffer is full, and the next round continues. Any other error
        // leaves inPtr at the offending character, which must be stepped over here or the loop
        // would never end.
        if (r == static_cast<std::size_t>(-1) && errno != E2BIG) {
            // An unmappable or cut-off character: keep going after it.
            std::size_t skip =
                (IsLeadByte(static_cast<unsigned char>(*inPtr)) && inLeft > 1) ? 2 : 1;
            out.push_back('?');
            inPtr += skip;
            inLeft -= skip;
        }
    }
    iconv_close(cd);
    return out;
}

// Listings are cached per thread but counted for the whole program, hence the atomic.
std::atomic<std::uint64_t> listingsMade{0};

// Bytes from 0x80 up are left alone, so multi-byte UTF-8 characters survive and the result does
// not depend on the locale.
std::string FoldAsciiCase(std::string_view name) {
    std::string folded(name);
    for (char& c : folded) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return folded;
}

struct FolderListing {
    std::vector<std::string> names;
    std::unordered_map<std::string, std::size_t> firstFolded;  // index into names
};

// The listings of the scopes alive on this thread, by the folder's device and inode, so that
// another spelling of a folder ("AMK\\..\\AMK") finds the same listing.
struct ListingCache {
    int scopes = 0;
    // A std::map keeps its entries in place when others are added, so a listing pointer stays good
    // until the outermost scope clears the map.
    std::map<std::pair<std::uint64_t, std::uint64_t>, FolderListing> folders;
};

// One cache per thread needs no lock, but a scope opened on one thread does nothing for lookups on
// another.
thread_local ListingCache listingCache;

class RealReader final : public DirectoryReader {
  public:
    std::vector<std::string> List(const std::string& path) const override {
        const FolderListing* listing = Cached(path);
        return listing ? listing->names : DirectoryReader::List(path);
    }

    std::string FindIgnoringAsciiCase(const std::string& path,
                                      std::string_view name) const override {
        const FolderListing* listing = Cached(path);
        if (!listing)
            return DirectoryReader::FindIgnoringAsciiCase(path, name);
        auto found = listing->firstFolded.find(FoldAsciiCase(name));
        return found == listing->firstFolded.end() ? std::string() : listing->names[found->second];
    }

  private:
    // The folder's listing when a scope lives, listed now if it was not yet; null otherwise.
    const FolderListing* Cached(const std::string& path) const {
        struct stat st;
        // The scope count is tested first, so without a scope no extra stat is made and the
        // callers fall back to the uncached base methods.
        if (listingCache.scopes == 0 || stat(path.empty() ? "." : path.c_str(), &st) != 0 ||
            !S_ISDIR(st.st_mode)) {
            return nullptr;
        }
        auto [entry, added] = listingCache.folders.try_emplace(std::pair{
            static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)});
        FolderListing& listing = entry->second;
        if (added) {
            // The qualified call goes straight to the base method; a virtual call would come back
            // into Cached through the override.
            listing.names = DirectoryReader::List(path);
            // try_emplace keeps the first index for a folded name. With "AMK" and "amk" both
            // present, "AMK" sorts first and wins, the same choice the base class's linear search
            // makes.
            for (std::size_t i = 0; i < listing.names.size(); ++i)
                listing.firstFolded.try_emplace(FoldAsciiCase(listing.names[i]), i);
        }
        return &listing;
    }
};

}  // namespace

// stat follows links, so a link whose target is gone counts as missing.
bool DirectoryReader::Exists(const std::string& path) const {
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

bool DirectoryReader::IsDirectory(const std::string& path) const {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// A folder that cannot be opened gives an empty list, the same as an empty folder, and is not
// counted in listingsMade.
std::vector<std::string> DirectoryReader::List(const std::string& path) const {
    std::vector<std::string> names;
    DIR* dir = opendir(path.empty() ? "." : path.c_str());
    if (!dir)
        return names;
    while (dirent* entry = readdir(dir)) {
        std::string name = entry->d_name;
        if (name != "." && name != "..")
            names.push_back(std::move(name));
    }
    closedir(dir);
    ++listingsMade;
    // readdir promises no order; sorting makes the pick between names that differ only in case the
    // same on every run.
    std::sort(names.begin(), names.end());
    return names;
}

std::string DirectoryReader::FindIgnoringAsciiCase(const std::string& path,
                                                   std::string_view name) const {
    for (std::string& entry : List(path)) {
        if (EqualsIgnoringAsciiCase(entry, name))
            return std::move(entry);
    }
    return {};
}

const DirectoryReader& RealDirectoryReader() {
    static const RealReader reader;
    return reader;
}

ScopedFolderListings::ScopedFolderListings() {
    ++listingCache.scopes;
}

ScopedFolderListings::~ScopedFolderListings() {
    // The count drops before the test, so an inner scope's end leaves the listings for the outer
    // one.
    if (--listingCache.scopes == 0)
        listingCache.folders.clear();
}

std::uint64_t FolderListingsMade() {
    return listingsMade;
}

// Components keep their original bytes, and "." and ".." are passed on for the callers to treat.
// For example "A\\\\B/C" with a doubled separator gives A, B and C.
std::vector<std::string> SplitDataPath(std::string_view name) {
    std::vector<std::string> parts;
    std::string current;
    // In UTF-8 no byte of a multi-byte character is a separator; in code page 932 a trail byte
    // may be 0x5C, so only a byte at a character boundary separates.
    bool cp932 = !IsValidUtf8(name);
    for (std::size_t i = 0; i < name.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(name[i]);
        // Copies both bytes of a character at once, so a trail byte of 0x5C, as in 83 5C, never
        // reaches the separator test.
        if (cp932 && IsLeadByte(c) && i + 1 < name.size()) {
            current.push_back(name[i]);
            current.push_back(name[++i]);
        } else if (c == '\\' || c == '/') {
            if (!current.empty())
                parts.push_back(std::move(current));
            // A moved-from string has an unspecified value, so it is cleared before the next
            // component.
            current.clear();
        } else {
            current.push_back(name[i]);
        }
    }
    if (!current.empty())
        parts.push_back(std::move(current));
    return parts;
}

std::string DataNameToUtf8(std::string_view name) {
    if (IsValidUtf8(name))
        return std::string(name);
    return Cp932ToUtf8(name);
}

bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]);
        unsigned char y = static_cast<unsigned char>(b[i]);
        if (x >= 'A' && x <= 'Z')
            x = static_cast<unsigned char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z')
            y = static_cast<unsigned char>(y - 'A' + 'a');
        if (x != y)
            return false;
    }
    return true;
}

bool EndsWithIgnoringAsciiCase(std::string_view name, std::string_view suffix) {
    // The length test must come first, since the subtraction would wrap for a name shorter than
    // the suffix.
    return name.size() >= suffix.size() &&
           EqualsIgnoringAsciiCase(name.substr(name.size() - suffix.size()), suffix);
}

// Builds the path one component at a time from "." or, for an absolute name, from the empty
// string. With a folder "System" on disk, "SYSTEM\\X.mst" becomes "./System" and then, if X.mst is
// missing, "./System/X.mst", returned as "System/X.mst".
std::string ResolvePath(std::string_view name, const DirectoryReader& reader) {
    bool absolute = !name.empty() && name[0] == '/';
    std::string path = absolute ? "" : ".";
    bool found = true;  // once a component is missing, the rest cannot be listed
    for (const std::string& raw : SplitDataPath(name)) {
        std::string part = DataNameToUtf8(raw);
        if (part == ".")
            continue;
        std::string candidate = path + "/" + part;
        // The exact spelling is tried first, which saves a listing and lets an exact match win
        // over one that differs in case. ".." is never looked up, because listings leave it out.
        if (found && part != ".." && !reader.Exists(candidate)) {
            std::string entry = reader.FindIgnoringAsciiCase(path.empty() ? "/" : path, part);
            found = !entry.empty();
            if (found)
                candidate = path + "/" + entry;
        }
        path = std::move(candidate);
    }
    if (path.empty())
        return absolute ? "/" : ".";
    if (!absolute && path.size() > 2)
        return path.substr(2);  // drop the leading "./"
    return path;
}

// Works on the names alone, without touching the disk. For folder "AMK" the depth starts at 1, so
// "..\\X" goes 0, 1 and is accepted, while "..\\..\\X" reaches -1 and is refused.
bool StaysInsideFolder(std::string_view folder, std::string_view name) {
    // Depth below the game folder; an absolute folder is the outermost the name may reach.
    int depth = 0;
    if (folder.empty() || folder[0] != '/') {
        for (const std::string& part : SplitDataPath(folder))
            depth += part == ".." ? -1 : part == "." ? 0 : 1;
    }
    if (depth < 0)
        return false;
    for (const std::string& part : SplitDataPath(name)) {
        if (part == "..")
            --depth;
        else if (part != ".")
            ++depth;
        // Tested after every component, so a name that climbs out and comes back in is refused
        // too.
        if (depth < 0)
            return false;
    }
    return true;
}

int OpenResolvedDataFile(const std::string& path, ReadOnlyFile& file) {
    // An absolute path is the program's own choice (a test's, a tool's): no name from the data
    // resolves to one, as a leading separator there stays inside the folder.
    bool absolute = !path.empty() && path[0] == '/';
    if (!(absolute ? file.Open(path) : file.OpenInGameFolder(path)))
        return 0;
    // The size comes from the open descriptor, not from a separate look at the path. A file of
    // exactly MaxDataFileBytes is still accepted.
    if (file.Identity().size > MaxDataFileBytes) {
        file.Close();
        return 0;
    }
    return 1;
}

int OpenDataFile(std::string_view name, ReadOnlyFile& file) {
    // Closed here as well, so an empty name also leaves the caller with a closed file. Without the
    // empty test, ResolvePath would turn the name into ".".
    file.Close();
    if (name.empty())
        return 0;
    return OpenResolvedDataFile(ResolvePath(name), file);
}

std::FILE* OpenDataFile(std::string_view name) {
    ReadOnlyFile file;
    if (!OpenDataFile(name, file))
        return nullptr;
    // The caller must fclose the stream. If none can be made, the local file closes the descriptor
    // on return.
    return file.ReleaseAsStream();
}

bool ReadDataFile(std::string_view name, std::vector<std::uint8_t>& bytes) {
    ReadOnlyFile file;
    return OpenDataFile(name, file) && file.ReadAll(bytes);
}

bool IsDataFolder(std::string_view name) {
    struct stat info;
    // An empty name resolves to "." and so is answered for the working folder.
    return stat(ResolvePath(name).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string WorkingFolder() {
    // With a null buffer getcwd allocates the space itself, so the result has to be freed.
    char* path = getcwd(nullptr, 0);
    if (!path)
        return ".";
    std::string folder = path;
    std::free(path);
    return folder;
}
