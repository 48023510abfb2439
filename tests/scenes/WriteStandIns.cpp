// Writes small stand-ins for the scene animations that a game folder lacks (LOGO.amk,
// T_INTRO.amk, T_PRO.amk, T_EPI.amk): one coloured square moving across the screen, so the
// whole program can run before the default data set has its animations.
//   write_stand_ins <game folder>

#include <sys/stat.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tools/datakit/AmkWriter.h"
#include "tools/datakit/MstWriter.h"

int main(int argc, char** argv) {
    if (argc != 2)
        return 2;
    std::string amk = std::string(argv[1]) + "/AMK/";
    mkdir(amk.c_str(), 0755);
    std::vector<std::uint8_t> rgba;
    for (int i = 0; i < 64 * 64; ++i)
        rgba.insert(rgba.end(), {230, 60, 40, 255});
    if (!SaveFileBytes(amk + "STANDIN.mst", EncodeMst(64, 64, rgba)))
        return 1;
    struct {
        const char* name;
        int frames;
    } anims[] = {{"LOGO.amk", 90}, {"T_INTRO.amk", 120}, {"T_PRO.amk", 120}, {"T_EPI.amk", 180}};
    for (const auto& anim : anims) {
        std::string path = amk + anim.name;
        if (std::FILE* existing = std::fopen(path.c_str(), "rb")) {
            std::fclose(existing);
            continue;
        }
        AmkFile file;
        file.frameCount = anim.frames;
        file.textures = {"STANDIN.mst"};
        file.parts = {{0, 0, 0, 64, 64, 32, 32}};
        AmkKeyRecord from, to;
        from.x = 100;
        from.y = 300;
        to.frame = anim.frames;
        to.x = 700;
        to.y = 300;
        file.tracks = {{0, {from, to}, {}}};
        if (!WriteAmk(path, file))
            return 1;
        std::printf("stand-in %s\n", anim.name);
    }
    return 0;
}
