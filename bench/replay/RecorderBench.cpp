// What the recorder costs a frame, beside the floor of a frame input that does nothing (the
// virtual calls the App makes either way): a frame whose input is as before (most frames: a
// counter), and the worst case, a pointer that moves every frame (a move event and a line). A
// frame lasts 16.7 ms.

#include <benchmark/benchmark.h>

#include <string>
#include <unistd.h>

#include "app/App.h"
#include "app/InputRecorder.h"

namespace {

class NoInput : public FrameInput {
  public:
    bool TakeWindowEvent(const ButtonEvent&) override { return true; }
    bool BeginFrame(App&) override { return true; }
    void RoundEnded(const RoundDigest&) override {}
    int Finish(RunEnd) override { return 0; }
};

std::string RecordingPath() {
    return "/tmp/tilegame-bench-recording-" + std::to_string(getpid()) + ".txt";
}

// One frame as the App feeds its input: the window's events, then the frame's snapshot.
void Frames(benchmark::State& state, FrameInput& input, bool moving) {
    App app(nullptr, nullptr);
    std::int32_t x = 0;
    for (auto _ : state) {
        if (moving) {
            x = (x + 1) % 800;
            input.TakeWindowEvent({ButtonEvent::Move, x, 300});
            app.mouse.x = x;
        }
        benchmark::DoNotOptimize(input.BeginFrame(app));
    }
}

void BM_FloorNoRecorder(benchmark::State& state) {
    NoInput input;
    Frames(state, input, state.range(0) != 0);
}

void BM_Recorder(benchmark::State& state) {
    InputRecorder recorder;
    std::string error;
    std::string path = RecordingPath();
    if (!recorder.Open(path, {"bench", "0123456789abcdef", 1}, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    Frames(state, recorder, state.range(0) != 0);
    recorder.Finish(RunEnd::Escape);
    unlink(path.c_str());
}

// 0: the input as before; 1: the pointer moved.
BENCHMARK(BM_FloorNoRecorder)->Arg(0)->Arg(1);
BENCHMARK(BM_Recorder)->Arg(0)->Arg(1);

}  // namespace

BENCHMARK_MAIN();
