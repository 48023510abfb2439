// The match's cost per frame by state: plays matches through the real input path (a plain
// player: dice, the wall, a random free tile, wins when offered) and times every loop pass
// (the App's update and draw) on the recording back end or, with "gl", on OpenGL. Prints one
// line per state:   state <name> <frames> <mean cpu us> <p99 cpu us> <max cpu us> <mean wall us>
// Usage: frame_cost [gl] [frames, default 40000]
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <random>
#include <vector>

#include "bench/report/Probe.h"
#include "platform/gfx/gl/OpenGlSystem.h"
#include "tests/game/GameFixture.h"

namespace {

double ThreadCpuMicroseconds() {
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e6 + t.tv_nsec / 1e3;
}

bool Enabled(App& app, int id) {
    for (int i = 0; i < app.input.Count(); ++i) {
        if (app.input.ButtonAt(i).id == id)
            return app.input.ButtonAt(i).state != ButtonState::Disabled;
    }
    return false;
}

// The command buttons stand in a column on the right.
void Command(GameSession& session, int id) {
    session.ButtonFrame(720, 453 + 33 * id);
}

void Play(GameSession& session, std::mt19937& random) {
    GameScene& s = session.scene();
    App& app = session.app();
    if (s.state == GameState::DiceChoice) {
        session.ButtonFrame(random() % 2 ? 150 : 262, 330);
    } else if (s.state == GameState::PlayerDraw) {
        if (Enabled(app, 0))
            Command(session, 0);
        else
            session.PressFrame(150, 300);
    } else if (s.state == GameState::PlayerDiscard) {
        if (Enabled(app, 0)) {
            Command(session, 0);
            return;
        }
        int count = s.playerPlaceCount;
        for (int tries = 0; tries < 20 && count > 0; ++tries) {
            int i = s.playerReach ? 8 : int(random() % unsigned(count));
            const TilePlace& p = s.playerPlaces[i];
            if (p.small == 0) {
                session.PressFrame(p.x + p.w / 2, p.y + p.h / 2);
                return;
            }
        }
    } else if (s.state == GameState::ScoreWait) {
        session.PressFrame(400, 300);
    }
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
    std::mt19937 random(7);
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
            Play(session, random);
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
