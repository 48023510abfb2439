/*
 * Builds a disposable game folder by walking the default data set and recreating each entry under
 * a temporary folder. Setup stops the process on a failed entry, so a test never starts on a
 * partial set.
 */
#include "tests/driver/GameFolder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Hard links where the file system allows them, else a copy; links stay links.
bool LinkOrCopy(const fs::path& from, const fs::path& to) {
    std::error_code error;
    // Tested before is_directory, which follows links and would turn a link to a folder into an
    // empty real folder.
    if (fs::is_symlink(from)) {
        fs::copy_symlink(from, to, error);
        return !error;
    }
    if (fs::is_directory(from))
        return fs::create_directories(to, error) || !error;
    fs::create_hard_link(from, to, error);
    if (!error)
        return true;
    return fs::copy_file(from, to, error) && !error;
}

}  // namespace

const char* GameDataDir() {
    const char* dir = std::getenv("TEST_GAME_DIR");
    // An empty variable counts as unset.
    return dir && *dir ? dir : GAME_DIR;
}

GameFolder::GameFolder() {
    const fs::path from = GameDataDir();
    std::error_code error;
    // The walk yields a folder before its contents, so each parent exists by the time its files
    // are linked.
    for (fs::recursive_directory_iterator entry(from, error), end; !error && entry != end;
         entry.increment(error)) {
        fs::path to = fs::path(folder.path()) / entry->path().lexically_relative(from);
        if (!LinkOrCopy(entry->path(), to))
            std::abort();
    }
    if (error)
        std::abort();
}

void GameFolder::Remove(const std::string& relative) const {
    std::error_code error;
    // Only this folder's name for the file goes; a hard-linked original keeps its data.
    fs::remove(fs::path(folder.path()) / relative, error);
}
