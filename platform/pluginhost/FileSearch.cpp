// Plug-in search over the sorted listing of the resolver.

#include "platform/pluginhost/FileSearch.h"

#include "platform/Files.h"

std::vector<std::string> FindFilesWithExtension(const std::string& folder,
                                                const std::string& extension) {
    const DirectoryReader& reader = RealDirectoryReader();
    std::string real = ResolvePath(folder.empty() ? "." : folder);
    // The dot belongs to the suffix, so "dll" matches "A.DLL" but not "mydll".
    std::string suffix = "." + extension;
    std::vector<std::string> paths;
    // Names keep the order in which the reader lists them; nothing is sorted here.
    for (const std::string& name : reader.List(real)) {
        if (!EndsWithIgnoringAsciiCase(name, suffix))
            continue;
        std::string path = real + "/" + name;
        // A folder may carry a matching name too, so the suffix alone does not decide.
        if (reader.IsDirectory(path))
            continue;
        paths.push_back(std::move(path));
    }
    return paths;
}
