#pragma once
// fuzz/run calls each seeder, seed_<name>, with the one folder to write its seed files into.

#include <cstdio>
#include <cstdlib>
#include <string>

// The folder named on the command line. Without one the usage is printed and the seeder ends
// with status 2.
inline std::string SeedFolder(int argc, char** argv) {
    if (argc != 2 || argv[1][0] == '\0') {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        std::exit(2);
    }
    return argv[1];
}
