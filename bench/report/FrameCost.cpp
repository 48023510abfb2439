// The match's cost per frame by state: plays matches through the real input path (the match
// autoplayer's random legal actions) and times every loop pass (the App's update and draw) on
// the recording back end or, with "gl", on OpenGL. Prints one line per state:
//   state <name> <frames> <mean cpu us> <p99 cpu us> <max cpu us> <mean wall us>
// Usage: frame_cost [gl] [frames, default 40000]
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <vector>

#include "bench/report/Probe.h"
#include "platform/gfx/gl/OpenGlSystem.h"
#include "tests/game/Autoplayer.h"
#include "tests/game/GameFixture.h"

namespace {

double ThreadCpuMicroseconds() {
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e6 + t.tv_nsec / 1e3;
}

struct Samples {
    std::vector<double> cpu, wall;
};

}  // namespace

int main(int argc, char** argv) {
    bool gl = OpenGlRequested(argc, argv);
    long frames = argc > 2 ? std::atol(argv[2]) : 40000;
    UseHeadlessDevices();
    GameFolder folder;
    Autoplayer player(7);
    std::map<int, Samples> byState;
    long played = 0;
    while (played < frames) {
        GameSession session(1, int(played % 4), 1);
        if (gl)
            SetGraphicsSystemFactory(&CreateOpenGlSystem);
        Recording().controls.keepDraws = false;
        if (session.Start() != 1) {
            std::fprintf(stderr, "the match did not load\n");
            return 1;
        }
        Scene* match = session.app().scene;
        bool first = true;
        while (played < frames && session.app().scene == match) {
            player.Act(session);
            int state = session.scene().state;
            double cpu = ThreadCpuMicroseconds();
            auto begin = std::chrono::steady_clock::now();
            session.Frame();
            if (gl && session.app().renderer.Device())
                FinishOpenGl(*session.app().renderer.Device());
            auto end = std::chrono::steady_clock::now();
            played += 1;
            // The first frame pays for the device's first use; the last one loads the next scene.
            bool counted = !first && session.app().scene == match;
            first = false;
            if (!counted)
                continue;
            Samples& s = byState[state];
            s.cpu.push_back(ThreadCpuMicroseconds() - cpu);
            s.wall.push_back(std::chrono::duration<double, std::micro>(end - begin).count());
        }
        SetGraphicsSystemFactory(nullptr);
    }
    for (auto& [state, s] : byState) {
        std::vector<double> cpu = s.cpu;
        std::sort(cpu.begin(), cpu.end());
        double sum = 0, wall = 0;
        for (double c : cpu)
            sum += c;
        for (double w : s.wall)
            wall += w;
        double n = double(cpu.size());
        std::printf("state %s %zu %.1f %.1f %.1f %.1f\n", GameStateName(state), cpu.size(), sum / n,
                    cpu[std::min(cpu.size() - 1, std::size_t(n * 0.99))], cpu.back(), wall / n);
    }
    return 0;
}
