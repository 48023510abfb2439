// The match's cost per frame by state: plays matches through the real input path (the match
// autoplayer's random legal actions) and times every loop pass (the App's update and draw), the
// passes that take the player's clicks included, on the recording back end or, with "gl", on
// OpenGL. Prints one line per state:
//   state <name> <frames> <mean cpu us> <p99 cpu us> <max cpu us> <mean wall us>
//         <mean process cpu us>
// (cpu: the main thread's; process cpu: every thread's, the software renderer's own included).
// Usage: frame_cost [gl] [frames, default 40000]
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <vector>

#include "bench/report/Probe.h"
#include "platform/gfx/gl/OpenGlSystem.h"
#include "tests/game/Autoplayer.h"
#include "tests/game/GameFixture.h"

namespace {

double CpuMicroseconds(clockid_t clock) {
    timespec t;
    clock_gettime(clock, &t);
    return t.tv_sec * 1e6 + t.tv_nsec / 1e3;
}

struct Samples {
    std::vector<double> cpu, wall, process;
};

// What a stretch of play cost and how many frames it ran.
struct Stretch {
    double cpu = 0, wall = 0, process = 0;
    long frames = 0;
};

// Runs `play` and times it; the frames are counted on the driven clock, which moves one
// frame's ticks for every frame the session runs.
template <typename Play>
Stretch Time(GameSession& session, bool gl, Play play) {
    std::int64_t ticks = session.run().clock.ticks;
    double cpu = CpuMicroseconds(CLOCK_THREAD_CPUTIME_ID);
    double process = CpuMicroseconds(CLOCK_PROCESS_CPUTIME_ID);
    auto begin = std::chrono::steady_clock::now();
    play();
    if (gl && session.app().renderer.Device())
        FinishOpenGl(*session.app().renderer.Device());
    auto end = std::chrono::steady_clock::now();
    Stretch stretch;
    stretch.cpu = CpuMicroseconds(CLOCK_THREAD_CPUTIME_ID) - cpu;
    stretch.process = CpuMicroseconds(CLOCK_PROCESS_CPUTIME_ID) - process;
    stretch.wall = std::chrono::duration<double, std::micro>(end - begin).count();
    stretch.frames = long((session.run().clock.ticks - ticks) / (DrivenClock::Frequency / 60));
    return stretch;
}

}  // namespace

int main(int argc, char** argv) {
    const auto [gl, frames] = StartProbe(argc, argv, 40000);
    GameFolder folder;
    Autoplayer player(7);
    std::map<int, Samples> byState;
    long played = 0;
    while (played < frames) {
        GameSession session(1, int(played % 4), 1);
        if (gl)
            session.app().renderer.UseGraphicsSystem(&CreateOpenGlSystem);
        Recording().controls.keepDraws = false;
        if (session.Start() != 1) {
            std::fprintf(stderr, "the match did not load\n");
            return 1;
        }
        Scene* match = session.app().scene;
        bool first = true;
        // The frames of a stretch, each at the stretch's mean, under the state it began in.
        auto keep = [&](int state, const Stretch& stretch) {
            if (stretch.frames == 0)
                return;
            played += stretch.frames;
            // The first frame pays for the device's first use; the last one loads the next scene.
            bool counted = !first && session.app().scene == match;
            first = false;
            if (!counted)
                return;
            Samples& s = byState[state];
            s.cpu.insert(s.cpu.end(), stretch.frames, stretch.cpu / stretch.frames);
            s.wall.insert(s.wall.end(), stretch.frames, stretch.wall / stretch.frames);
            s.process.insert(s.process.end(), stretch.frames, stretch.process / stretch.frames);
        };
        while (played < frames && session.app().scene == match) {
            // A click runs its own frames, in the state that waited for it.
            int state = session.scene().state;
            keep(state, Time(session, gl, [&] { player.Act(session); }));
            if (session.app().scene != match)
                break;
            state = session.scene().state;
            keep(state, Time(session, gl, [&] { session.Frame(); }));
        }
    }
    for (auto& [state, s] : byState) {
        std::vector<double> cpu = s.cpu;
        std::sort(cpu.begin(), cpu.end());
        double sum = 0, wall = 0, process = 0;
        for (double c : cpu)
            sum += c;
        for (double w : s.wall)
            wall += w;
        for (double p : s.process)
            process += p;
        double n = double(cpu.size());
        std::printf("state %s %zu %.1f %.1f %.1f %.1f %.1f\n", GameStateName(state), cpu.size(),
                    sum / n, cpu[std::min(cpu.size() - 1, std::size_t(n * 0.99))], cpu.back(),
                    wall / n, process / n);
    }
    return 0;
}
