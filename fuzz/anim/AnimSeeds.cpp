// Seeds for the AMK reader, made with the data kit's AMK writer: parts on both pictures of the
// fuzz folder, tracks of every easing, sound names and cues. Usage: seed_anim_read <folder>

#include <string>

#include "fuzz/SeedFolder.h"
#include "tools/datakit/AmkWriter.h"

namespace {

AmkKeyRecord Key(int frame, float x, int easing, int additive = 0) {
    AmkKeyRecord key;
    key.frame = frame;
    key.x = x;
    key.y = x / 2;
    key.scale = 1 + x / 100;
    key.rotation = x;
    key.alpha = 0.75f;
    key.easing = easing;
    key.additive = additive;
    return key;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string folder = SeedFolder(argc, argv);

    AmkFile small;
    small.frameCount = 30;
    small.textures = {"P.mst"};
    small.parts = {{0, 0, 0, 32, 32, 16, 16}};
    small.tracks = {{0, {Key(0, 0, 0), Key(30, 60, 0)}, {}}};
    int ok = WriteAmk(folder + "/small.amk", small);

    AmkFile full;
    full.frameCount = 90;
    full.textures = {"P.mst", "Q.mst", "P.mst"};
    full.parts = {{0, 0, 0, 32, 32, 16, 16}, {1, 4, 2, 16, 8, 0, 8}, {5, 1, 1, 4, 4, 2, 2}};
    full.tracks = {{0, {Key(0, 0, 1), Key(20, 50, 2), Key(40, 10, 5), Key(60, 80, 0)}, {}},
                   {1, {Key(10, 5, 2, 1), Key(50, 100, 1)}, {}},
                   {2, {Key(5, 1, 0)}, {}}};
    full.sounds = {"S.wav", "T.wav"};
    full.events = {{0, 0}, {10, 1}, {10, 0}, {45, 3}};
    ok &= WriteAmk(folder + "/full.amk", full);
    return ok ? 0 : 1;
}
