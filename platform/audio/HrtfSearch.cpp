// The local HRTF folder of OpenAL Soft, set through its environment variable: the library has
// no call for it and reads it when it first lists its tables.

#include "platform/audio/HrtfSearch.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

void KeepHrtfSearchOutOfGameFolder() {
    const char* local = std::getenv("ALSOFT_LOCAL_PATH");
    if (local && local[0] == '/')
        return;
    // The program's folder holds the program and its plug-in, never a table; a relative or
    // empty setting would again name the current folder.
    std::error_code error;
    std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error || !program.has_parent_path())
        return;
    setenv("ALSOFT_LOCAL_PATH", program.parent_path().c_str(), 1);
}
