/*
 * Gives animation tests a temporary game folder and a renderer over a recording system, with
 * helpers that write pictures, tones and animation files under AMK and read animations back. SetUp
 * has to run first, since the writers go through `folder`.
 */
#include "tests/anim/AnimFixture.h"

#include "tests/graphics/OpenRenderer.h"

void AnimTest::SetUp() {
    // Back to the defaults before the renderer is created, so that it starts from known controls.
    Recording().controls = RecordingControls{};
    folder = std::make_unique<TempGameFolder>();
    folder->InstallPlugin();
    folder->WriteFile("AMK/.keep", "");
    renderer = OpenRenderer(&CreateRecordingSystem, nullptr);
    ASSERT_NE(renderer, nullptr);
}

void AnimTest::WritePicture(const std::string& name, int width, int height,
                            std::uint32_t argb) const {
    folder->WritePicture("AMK/" + name, width, height, argb);
}

void AnimTest::WriteSound(const std::string& name, double seconds) const {
    folder->WriteTone("AMK/" + name, seconds);
}

void AnimTest::WriteAnim(const std::string& name, const AmkFile& file) const {
    std::vector<std::uint8_t> bytes = AmkBytes(file);
    folder->WriteFile("AMK/" + name, bytes);
}

int AnimTest::Read(AnimData& anim, const std::string& name, AudioDevice* sound) const {
    return anim.Read(device(), sound, name.c_str(), "AMK", ".\\SYSTEM", "DLL");
}

// One texture, one part and one track whose single key is at frame 0.
AmkFile OnePartAnim() {
    AmkFile file;
    file.textures = {"P.mst"};
    file.parts = {{0, 0, 0, 32, 32, 16, 16}};
    file.tracks = {{0, {Key(0)}, {}}};
    return file;
}

AmkKeyRecord Key(int frame, float x, float y, int easing) {
    AmkKeyRecord key;
    key.frame = frame;
    key.x = x;
    key.y = y;
    key.easing = easing;
    return key;
}
