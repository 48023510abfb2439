// Writes the generated tables into the how-to-play texts from a game folder's role table.
// Usage: howto_tables <game folder> <text file>...   (README.md, packaging/tilegame.6)

#include <cstdio>
#include <fstream>
#include <sstream>

#include "tools/mkdata/HowToPlay.h"

namespace {

bool ReadWhole(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    text = bytes.str();
    return static_cast<bool>(in);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: howto_tables <game folder> <text file>...\n");
        return 2;
    }
    std::vector<RoleRecord> roles;
    if (!ReadGameRoles(argv[1], roles)) {
        std::fprintf(stderr, "howto_tables: no role table in %s\n", argv[1]);
        return 1;
    }
    auto blocks = HowToPlayBlocks(roles);
    for (int i = 2; i < argc; ++i) {
        std::string text;
        if (!ReadWhole(argv[i], text)) {
            std::fprintf(stderr, "howto_tables: cannot read %s\n", argv[i]);
            return 1;
        }
        std::ofstream(argv[i], std::ios::binary) << FillHowToPlayBlocks(text, blocks);
    }
    return 0;
}
