// AnimData::ReadBytes on arbitrary bytes, then the frames that matter evaluated and drawn on
// the recording device. Names are read from a fresh folder holding P.mst and Q.mst (bitmaps,
// which the fallback reader takes without a plug-in), so the seeds' names load.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "anim/AnimPlayer.h"
#include "platform/gfx/RecordingDevice.h"
#include "tools/datakit/BmpWriter.h"
#include "tools/datakit/MstWriter.h"

namespace {

std::unique_ptr<GraphicsSystem> graphics;
std::unique_ptr<GraphicsDevice> device;
std::string folder;

void WriteBitmap(const char* name, int width, int height) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width * height) * 4, 0x80);
    if (!SaveFileBytes(folder + "/" + name, EncodeBmp(width, height, 24, rgba)))
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    char made[] = "/tmp/fuzz_anim_XXXXXX";
    if (!mkdtemp(made))
        std::abort();
    folder = made;
    // libFuzzer ends through exit(), so the folder goes with the process.
    std::atexit([] { std::filesystem::remove_all(folder); });
    WriteBitmap("P.mst", 32, 32);
    WriteBitmap("Q.mst", 20, 12);
    Recording().controls.keepDraws = false;
    graphics = CreateRecordingSystem();
    PresentParameters params;
    params.backBufferWidth = 800;
    params.backBufferHeight = 600;
    params.windowed = 1;
    if (!graphics || !Succeeded(graphics->CreateDevice(nullptr, 0, params, device)))
        std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    AnimPlayer anim;
    if (!anim.ReadBytes(device.get(), nullptr, {data, size}, folder.c_str(), nullptr, nullptr))
        return 0;
    std::vector<std::int32_t> frames = {-1, 0, 1, anim.frameCount};
    for (const AnimTrack& track : anim.tracks) {
        for (const AnimKey& key : track.keys) {
            frames.push_back(key.frame);
            frames.push_back(key.frame - (key.frame > INT32_MIN ? 1 : 0));
            frames.push_back(key.frame + (key.frame < 0x7FFFFFFF ? 1 : 0));
        }
    }
    for (const AnimEvent& event : anim.events)
        frames.push_back(event.frame);
    if (frames.size() > 256)
        frames.resize(256);
    for (std::int32_t frame : frames) {
        anim.SetFrame(frame);
        anim.DrawCurrent(device.get(), 0, 0, 1, 1);
    }
    // Three steps towards the end from either side: the player must stop there.
    for (std::int32_t step : {1, -1}) {
        if (anim.frameCount < -(1 << 30) || anim.frameCount > (1 << 30))
            break;
        anim.SetFrame(anim.frameCount - 3 * step);
        anim.PlayTo(anim.frameCount, step);
        for (int steps = 0; !anim.Advance(); ++steps) {
            if (steps > 2)
                std::abort();
        }
    }
    return 0;
}
