#pragma once
// The program's version, as the build names it (the project's version in CMakeLists.txt).

extern const char* const ProgramVersion;
