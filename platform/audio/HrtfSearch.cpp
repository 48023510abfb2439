// The local HRTF folder of OpenAL Soft, set through its environment variable: the library has
// no call for it and reads it when it first lists its tables.

#include "platform/audio/HrtfSearch.h"

#include <cstdlib>
#include <string>

#include "platform/GameFolderBounds.h"

void KeepHrtfSearchOutOfGameFolder() {
    const char* local = std::getenv("ALSOFT_LOCAL_PATH");
    if (local && local[0] == '/')
        return;
    // The program's folder holds the program and its plug-in, never a table; a relative or
    // empty setting would again name the current folder.
    std::string folder = ProgramFolder();
    if (folder.empty())
        return;
    setenv("ALSOFT_LOCAL_PATH", folder.c_str(), 1);
}
