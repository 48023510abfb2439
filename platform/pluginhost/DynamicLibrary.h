#pragma once
// Stands in for loading a dynamic library by path and looking up its entry points by name, as
// the plug-in host needs; built on the platform's own loader (dlopen). Leaves out search paths:
// a library is always named by a path.

#include <string>

#include "platform/FileHandle.h"
#include "platform/NonCopyable.h"

class DynamicLibrary : NonCopyable {
  public:
    DynamicLibrary() = default;
    ~DynamicLibrary();

    // Loads the library at `path` (a file that is no library of this platform fails): 1/0.
    // A library already open is closed first.
    int Open(const std::string& path);
    // Loads the library from the open file `file`, the very file that was opened and checked
    // (not whatever `path` names by now), falling back to `path` where open files cannot be
    // named: 1/0.
    int Open(const ReadOnlyFile& file, const std::string& path);
    // The address of the exported symbol `name`, or null.
    void* Symbol(const char* name) const;
    // Unloads the library, if one is open: 1.
    int Close();
    bool IsOpen() const { return handle != nullptr; }

  private:
    void* handle = nullptr;
};
