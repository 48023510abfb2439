#pragma once
// Which file may include what: the folders' order of docs/ARCHITECTURE.md, and that only
// platform/ reaches past the C++ standard library.

#include <string>
#include <string_view>
#include <vector>

struct Include {
    std::string name;
    bool angled = false;  // <name> rather than "name"
    int line = 0;
};

// Every #include of a source text, in order.
std::vector<Include> ReadIncludes(std::string_view text);

// What a file at `path` (relative to the source root, '/'-separated) must not include, one
// line each ("graphics/X.cpp:3: <SDL.h> ..."); empty when it keeps to its layer.
std::vector<std::string> LayeringFaults(std::string_view path, std::string_view text);

// The folders whose files the program and the plug-in are built from.
std::vector<std::string> ProductionFolders();
