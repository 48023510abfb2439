// CPU time of a typical busy frame on the recording back end: 200 sprites and 30 numbers. The
// device only counts the draws, so what is measured is the Renderer's own work.

#include <benchmark/benchmark.h>

#include <memory>

#include "graphics/Renderer.h"
#include "platform/gfx/RecordingDevice.h"
#include "tests/graphics/OpenRenderer.h"

namespace {

void BM_SpritesAndNumbersFrame(benchmark::State& state) {
    Recording().controls.keepDraws = false;
    std::unique_ptr<Renderer> renderer = OpenRenderer(&CreateRecordingSystem, nullptr);
    renderer->Slot(0).CreateSurface(renderer->Device(), 1024, 512, FormatA8R8G8B8);
    for (int id = 0; id < 200; ++id) {
        renderer->DefineRegion(id, 0, (id % 16) * 40, (id / 16) * 40, 40, 40);
    }
    NumberStyle style;
    style.glyphWidth = 24;
    style.glyphHeight = 26;
    for (auto _ : state) {
        renderer->BeginFrame(1);
        for (int id = 0; id < 200; ++id) {
            renderer->DrawRegion(id, float(id % 20) * 40.0f, float(id / 20) * 50.0f, 0, 1, 1);
        }
        for (int n = 0; n < 30; ++n) {
            renderer->DrawNumber(style, 16000 - n * 137, 500.0f, float(n) * 20.0f, 1.0f, 1.0f,
                                 nullptr);
        }
        renderer->EndFrame(1);
    }
    state.counters["draws/frame"] =
        double(Recording().device->drawCount) / double(state.iterations());
}
BENCHMARK(BM_SpritesAndNumbersFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
