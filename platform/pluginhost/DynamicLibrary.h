#pragma once
// Stands in for loading a dynamic library by path and looking up its entry points by name, as
// the plug-in host needs; built on the platform's own loader (dlopen). Leaves out search paths:
// a library is always named by a path.

#include <cstdint>
#include <span>
#include <string>

#include "platform/NonCopyable.h"

class DynamicLibrary : NonCopyable {
  public:
    DynamicLibrary() = default;
    ~DynamicLibrary();

    // Loads the library at `path` (a file that is no library of this platform fails): 1/0.
    // A library already open is closed first.
    int Open(const std::string& path);
    // Loads the library from `bytes`, the file `path` as it was read and checked (not whatever
    // the file holds by now): 1/0. Where no library can be loaded from memory nothing loads;
    // the file is never opened again.
    int Open(std::span<const std::uint8_t> bytes, const std::string& path);
    // The address of the exported symbol `name`, or null.
    void* Symbol(const char* name) const;
    // Unloads the library, if one is open: 1.
    int Close();
    bool IsOpen() const { return handle != nullptr; }

  private:
    void* handle = nullptr;
};
