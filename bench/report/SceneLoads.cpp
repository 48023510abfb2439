// Times each scene's Load on the default data set, in the App as the program builds it, on the
// recording back end or (with "gl") on OpenGL. Prints one line per scene:
//   load <scene> <median ms> <min ms> <max ms>
// Usage: scene_loads [gl] [repeats, default 7]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "bench/report/Probe.h"
#include "platform/gfx/gl/OpenGlSystem.h"
#include "scenes/EndingSceneFactory.h"
#include "scenes/LogoSceneFactory.h"
#include "scenes/NoticeScene.h"
#include "scenes/StoryScene.h"
#include "scenes/TitleScene.h"
#include "scenes/game/GameSceneFactory.h"
#include "tests/game/GameFixture.h"

namespace {

struct Entry {
    const char* name;
    SceneFactory make;
};

}  // namespace

int main(int argc, char** argv) {
    const auto [gl, repeats] = StartProbe(argc, argv, 7);
    GameFolder folder;
    TestDriver driver(&MakeLogoScene);
    if (gl)
        driver.app().renderer.UseGraphicsSystem(&CreateOpenGlSystem);
    if (driver.Start() != 1) {
        std::fprintf(stderr, "the App did not start\n");
        return 1;
    }
    App& app = driver.app();
    const Entry scenes[] = {{"logo", &MakeLogoScene},          {"title", &MakeScene<TitleScene>},
                            {"story", &MakeScene<StoryScene>}, {"game", &MakeGameScene},
                            {"ending", &MakeEndingScene},      {"notice", &MakeScene<NoticeScene>}};
    int status = 0;
    for (const Entry& entry : scenes) {
        std::vector<double> times;
        for (int i = 0; i < repeats; ++i) {
            app.stage = 1;  // as the story leaves it for the match
            Scene* scene = entry.make();
            auto begin = std::chrono::steady_clock::now();
            int loaded = scene->Load(app);
            if (gl)
                FinishOpenGl(*app.renderer.Device());
            auto end = std::chrono::steady_clock::now();
            if (!loaded) {
                std::fprintf(stderr, "%s did not load: %s\n", entry.name, scene->FailedFile());
                status = 1;
            }
            scene->Release(app);
            delete scene;
            times.push_back(std::chrono::duration<double, std::milli>(end - begin).count());
        }
        std::sort(times.begin(), times.end());
        std::printf("load %s %.3f %.3f %.3f\n", entry.name, times[times.size() / 2], times.front(),
                    times.back());
    }
    return status;
}
