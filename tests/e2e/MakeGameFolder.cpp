// Writes a game folder in which the program starts and stays: the image plug-in and the cursor
// picture in SYSTEM, and a logo animation long enough (hours) that the test never leaves it.
// Usage: make_game_folder <folder> <imgplugin.dll>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tools/datakit/AmkWriter.h"
#include "tools/datakit/MstWriter.h"

int main(int argc, char** argv) {
    if (argc != 3)
        return 2;
    std::string root = argv[1];
    mkdir(root.c_str(), 0755);
    mkdir((root + "/SYSTEM").c_str(), 0755);
    if (symlink(argv[2], (root + "/SYSTEM/imgplugin.dll").c_str()) != 0)
        return 1;
    // Two 32 x 32 pointers side by side: at rest (green) and pressed (magenta), opaque squares
    // so a screenshot finds them easily.
    std::vector<std::uint8_t> rgba(64 * 32 * 4);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 64; ++x) {
            std::uint8_t* p = &rgba[(y * 64 + x) * 4];
            bool pressed = x >= 32;
            p[0] = pressed ? 255 : 0;
            p[1] = pressed ? 0 : 255;
            p[2] = pressed ? 255 : 0;
            p[3] = 255;
        }
    }
    std::vector<std::uint8_t> file = EncodeMst(64, 32, rgba);
    if (!SaveFileBytes(root + "/SYSTEM/CURSOR.mst", file))
        return 1;
    mkdir((root + "/AMK").c_str(), 0755);
    AmkFile logo;
    logo.frameCount = 1000000;
    return WriteAmk(root + "/AMK/LOGO.amk", logo) ? 0 : 1;
}
