// Writes a game folder in which the program starts: the cursor picture in SYSTEM.
// Usage: make_game_folder <folder>

#include <sys/stat.h>

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    std::string root = argv[1];
    mkdir(root.c_str(), 0755);
    mkdir((root + "/SYSTEM").c_str(), 0755);
    std::FILE* file = std::fopen((root + "/SYSTEM/CURSOR.mst").c_str(), "wb");
    if (!file) return 1;
    std::fputs("cursor", file);
    std::fclose(file);
    return 0;
}
