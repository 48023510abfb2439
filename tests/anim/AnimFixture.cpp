#include "tests/anim/AnimFixture.h"

#include <cmath>
#include <vector>

#include "tests/graphics/OpenRenderer.h"
#include "tools/datakit/MstWriter.h"
#include "tools/datakit/WavWriter.h"

void AnimTest::SetUp() {
    SetGraphicsSystemFactory(&CreateRecordingSystem);
    Recording().controls = RecordingControls{};
    folder = std::make_unique<TempGameFolder>();
    folder->InstallPlugin();
    folder->WriteFile("AMK/.keep", "");
    renderer = OpenRenderer(nullptr);
    ASSERT_NE(renderer, nullptr);
}

void AnimTest::WritePicture(const std::string& name, int width, int height,
                            std::uint32_t argb) const {
    std::vector<std::uint8_t> mst = SolidMst(width, height, argb);
    folder->WriteFile("AMK/" + name, mst);
}

void AnimTest::WriteSound(const std::string& name, double seconds) const {
    std::vector<std::int16_t> samples(static_cast<std::size_t>(seconds * 22050));
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::int16_t>(8000 * std::sin(double(i) * 0.125));
    std::vector<std::uint8_t> bytes = WavBytes(WavPcm(1, 22050, 16, WavSamples16(samples)));
    folder->WriteFile("AMK/" + name, bytes);
}

void AnimTest::WriteAnim(const std::string& name, const AmkFile& file) const {
    std::vector<std::uint8_t> bytes = AmkBytes(file);
    folder->WriteFile("AMK/" + name, bytes);
}

int AnimTest::Read(AnimData& anim, const std::string& name, AudioDevice* sound) const {
    return anim.Read(device(), sound, name.c_str(), "AMK", ".\\SYSTEM", "DLL");
}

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
