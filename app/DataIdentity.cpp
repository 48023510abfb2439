#include "app/DataIdentity.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "app/Digest.h"
#include "platform/Files.h"

namespace {

// AMK/STAND is the deepest folder of a data set; a link that loops stops here.
constexpr int MaxDepth = 8;

std::string FoldCase(std::string name) {
    for (char& c : name) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return name;
}

bool IsDataFolder(const std::string& name) {
    std::string folded = FoldCase(name);
    return folded == "SYSTEM" || folded == "MST" || folded == "AMK";
}

// (folded name, real path) of every data file below `path`.
void CollectFiles(const DirectoryReader& reader, const std::string& path, int depth,
                  std::vector<std::pair<std::string, std::string>>& files) {
    if (depth > MaxDepth)
        return;
    for (const std::string& name : reader.List(path)) {
        if (name.empty() || name[0] == '.')
            continue;
        std::string child = path.empty() ? name : path + "/" + name;
        if (reader.IsDirectory(child)) {
            if (depth > 0 || IsDataFolder(name))
                CollectFiles(reader, child, depth + 1, files);
        } else if (depth > 0 && !EndsWithIgnoringAsciiCase(name, ".DLL")) {
            files.emplace_back(FoldCase(child), child);
        }
    }
}

}  // namespace

std::uint64_t DataSetIdentity() {
    const DirectoryReader& reader = RealDirectoryReader();
    std::vector<std::pair<std::string, std::string>> files;
    CollectFiles(reader, "", 0, files);
    std::sort(files.begin(), files.end());
    Digest digest;
    std::vector<std::uint8_t> bytes;
    for (const auto& [folded, path] : files) {
        digest.AddText(folded);
        bytes.clear();
        // A file that cannot be read counts as empty, as the game would miss it too.
        if (!ReadDataFile(path, bytes))
            bytes.clear();
        digest.AddInt(static_cast<std::int64_t>(bytes.size()));
        digest.AddBytes(bytes.data(), bytes.size());
    }
    return digest.Value();
}
