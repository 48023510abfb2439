#include "tests/scenes/SceneFixture.h"

#include <cmath>

void SceneTest::SetUp() {
    folder = std::make_unique<TempGameFolder>();
    folder->WriteCursor();
    // Each picture in a colour of its own; the sizes only need to load.
    folder->WritePicture("MST/T_BACK.mst", 16, 16, 0xFF2040C0);
    folder->WritePicture("MST/C_BACK.mst", 16, 16, 0xFF806040);
    folder->WritePicture("MST/C_02.mst", 16, 16, 0xFFC02020);
    folder->WritePicture("MST/C_M02.mst", 16, 16, 0xFF20C020);
    folder->WritePicture("MST/N_SCREEN.mst", 16, 16, 0xFF202020);
    folder->WritePicture("AMK/PROBE.mst", 8, 8, 0xFFFFFF00);
    for (const char* music : {"SYSTEM/BGM_TITLE.WAV", "SYSTEM/BGM_CLEAR.WAV"})
        folder->WriteTone(music, 0.5);
    folder->WriteTone("SYSTEM/N_NOTICE.WAV", 0.25);
    folder->WriteTone("AMK/CUE.WAV", 2.0);
    WriteProbeAnim("LOGO.amk", 3);
    WriteProbeAnim("T_INTRO.amk", 5);
    WriteProbeAnim("T_PRO.amk", 4);
    WriteProbeAnim("T_EPI.amk", 64);
}

void SceneTest::TearDown() {
    // The driver goes first, while the folder its scenes load from still exists.
    driver.reset();
    folder.reset();
}

// The part moves from x 0 to x 100000 over 100000 frames, so its x equals the frame number. A
// negative cueFrame leaves the animation without sound.
void SceneTest::WriteProbeAnim(const std::string& name, int frameCount, int cueFrame) const {
    AmkFile file;
    file.frameCount = frameCount;
    file.textures = {"PROBE.mst"};
    file.parts = {{0, 0, 0, 8, 8, 0, 0}};
    AmkKeyRecord first, last;
    last.frame = 100000;
    last.x = 100000;
    file.tracks = {{0, {first, last}, {}}};
    if (cueFrame >= 0) {
        file.sounds = {"CUE.WAV"};
        file.events = {{cueFrame, 0}};
    }
    std::vector<std::uint8_t> bytes = AmkBytes(file);
    folder->WriteFile("AMK/" + name, bytes);
}

TestDriver& SceneTest::Begin(SceneFactory firstScene) {
    // The new driver is built before the old one is released, so a test that begins more than once
    // resets driver in between.
    driver = std::make_unique<TestDriver>(firstScene);
    return *driver;
}

std::vector<RecordedDraw> SceneTest::Frame() {
    return Recorded([&] { driver->RunFrame(); });
}

std::vector<RecordedDraw> SceneTest::ClickFrame(int x, int y) {
    return Recorded([&] { driver->SceneClickFrame(x, y); });
}

std::vector<RecordedDraw> SceneTest::Recorded(const std::function<void()>& frame) {
    // On another back end (the screenshots) nothing is recorded.
    auto* recorder = dynamic_cast<RecordingDevice*>(app().renderer.Device());
    // Clearing first limits the result to the draws of this one frame.
    if (recorder)
        recorder->draws.clear();
    frame();
    // A failed load of the next scene closes the device.
    recorder = dynamic_cast<RecordingDevice*>(app().renderer.Device());
    return recorder ? recorder->draws : std::vector<RecordedDraw>{};
}

std::uint32_t BufferStatus(const SoundBuffer& buffer) {
    std::uint32_t status = 0;
    // A missing buffer or a failed query reads as no status bits, so it counts as not playing.
    if (!buffer.buffer || buffer.buffer->GetStatus(status) != AudioResult::Ok)
        return 0;
    return status;
}

std::vector<RecordedDraw> DrawsWith(const std::vector<RecordedDraw>& draws,
                                    const DeviceTexture* texture) {
    std::vector<RecordedDraw> found;
    for (const RecordedDraw& draw : draws) {
        if (draw.texture == texture)
            found.push_back(draw);
    }
    return found;
}

int ProbeFrame(const RecordedDraw& draw, float originX) {
    // Vertices lie half a pixel up and left of their position. With origin 400, frame 3 is drawn
    // at 402.5, and 402.5 + 0.5 - 400 gives 3.
    return static_cast<int>(std::lround(draw.Word(0, 0) + 0.5f - originX));
}

std::uint32_t DrawAlpha(const RecordedDraw& draw) {
    // Alpha is the top byte of the first vertex's colour.
    return draw.Colour(0) >> 24;
}

const DeviceTexture* AnimTexture(const AnimData& anim) {
    // A null result would match untextured draws, such as the fades, in DrawsWith.
    return anim.textures.empty() ? nullptr : anim.textures[0].slot->Texture();
}

bool CuePlaying(const AnimData& anim) {
    return !anim.sounds.empty() && (BufferStatus(*anim.sounds[0].buffer) & 0x1) != 0;
}
