// Names inside data files (animation texture and sound names) are outside bytes in code page 932
// or UTF-8: splitting, converting, resolving and confining them must stay inside the name.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Files.h"

namespace {

// A folder tree held in memory, so the fuzzer never touches the disk.
class MemoryReader : public DirectoryReader {
  public:
    bool Exists(const std::string& path) const override { return path == "./SYSTEM"; }
    bool IsDirectory(const std::string& path) const override { return Exists(path); }
    std::vector<std::string> List(const std::string& path) const override {
        if (path == ".")
            return {"SYSTEM", "Mst", "\xE8\xA1\xA8"};
        return {"CURSOR.mst", "a\\b"};
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view name(reinterpret_cast<const char*>(data), size);
    for (const std::string& part : SplitDataPath(name)) {
        if (part.empty())
            __builtin_trap();  // empty components are dropped
        DataNameToUtf8(part);
    }
    static const MemoryReader reader;
    ResolvePath(name, reader);
    // A name kept inside the game folder stays inside from any folder below it too.
    if (StaysInsideFolder("", name) && !StaysInsideFolder("AMK\\STAND", name))
        __builtin_trap();
    return 0;
}
