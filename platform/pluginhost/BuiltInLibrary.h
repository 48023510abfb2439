#pragma once
// Where the platform has no dynamic loader (the browser), a library linked into the program
// stands in for the file of its name: opening that file hands out the library's entry points
// and runs what loading it would run. Registered before main by the library's own code.

#include <string_view>

struct BuiltInSymbol {
    const char* name;
    void* address;
};

struct BuiltInLibrary {
    const char* fileName;  // matched without regard to ASCII case, folder left out
    void (*onLoad)();      // what the library does each time it is loaded
    const BuiltInSymbol* symbols;
    int symbolCount;
};

// Returns true, so that a registration can initialise a namespace-scope constant.
bool RegisterBuiltInLibrary(const BuiltInLibrary& library);
// The library registered under the file name of `path`, or null.
const BuiltInLibrary* FindBuiltInLibrary(std::string_view path);
