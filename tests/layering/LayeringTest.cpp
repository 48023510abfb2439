// Holds the layering: every include of the program's and the plug-in's sources, read from the
// source tree.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/layering/IncludeRules.h"

namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The match is exact and case-sensitive on the last extension: "App.test.cpp" counts as ".cpp",
// while ".hpp" or ".CPP" files are skipped and not counted.
bool IsSource(const fs::path& path) {
    std::string extension = path.extension().string();
    return extension == ".cpp" || extension == ".h" || extension == ".c";
}

TEST(Layering, EveryProductionFileKeepsToItsLayer) {
    fs::path root = TILEGAME_SOURCE_DIR;
    int filesRead = 0;
    std::vector<std::string> faults;
    for (const std::string& folder : ProductionFolders()) {
        // Stops the test at a missing folder, since the recursive iterator throws on one. A
        // renamed folder therefore has to be renamed in ProductionFolders too.
        ASSERT_TRUE(fs::is_directory(root / folder)) << folder;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root / folder)) {
            if (!entry.is_regular_file() || !IsSource(entry.path()))
                continue;
            ++filesRead;
            // LayeringFaults matches owners by prefix, so the path must start at the source root
            // with '/' separators: with root /src, /src/app/App.cpp becomes app/App.cpp. A path
            // that no owner fits gets no faults at all, so another form here would let everything
            // pass.
            std::string path = entry.path().lexically_relative(root).generic_string();
            for (std::string& fault : LayeringFaults(path, ReadText(entry.path())))
                faults.push_back(std::move(fault));
        }
    }
    // An empty fault list also comes from reading nothing, so the walk has to find at least 101
    // sources before that result means anything.
    EXPECT_GT(filesRead, 100);
    std::string shown;
    for (const std::string& fault : faults)
        shown += fault + "\n";
    EXPECT_TRUE(faults.empty()) << shown;
}

// The rules themselves, so that a check that quietly passes everything shows up.
TEST(Layering, LeaksAndUpwardIncludesAreFaults) {
    struct Case {
        const char* path;
        const char* text;
        bool fault;
    };
    // The longest matching owner gives each path its rule: app/Main.cpp takes its own 12-character
    // owner over app/ and may use scenes/, while app/App.cpp may not. In the same way scenes/game/
    // wins over scenes/, so StoryScene.h is refused there. A quoted "SDL.h" skips the
    // system-header check and fails because it fits no allowed prefix.
    const Case cases[] = {
        {"graphics/Renderer.cpp", "#include <SDL.h>\n", true},
        {"scenes/game/GameSceneDraw.cpp", "#include <SDL2/SDL.h>\n", true},
        {"app/Window.cpp", "  #  include <unistd.h>\n", true},
        {"sound/WaveData.cpp", "#include <AL/al.h>\n", true},
        {"anim/AnimData.cpp", "#include <epoxy/gl.h>\n", true},
        {"rules/TilePiles.cpp", "#include <time.h>\n", true},
        {"graphics/Renderer.cpp", "#include \"SDL.h\"\n", true},
        {"platform/NativeWindow.cpp", "#include <SDL.h>\n#include <dlfcn.h>\n", false},
        {"plugin/MstDecoder.cpp", "#include <tmmintrin.h>\n#include <vector>\n", false},
        {"graphics/Renderer.cpp", "#include \"app/App.h\"\n", true},
        {"anim/AnimPlayer.cpp", "#include \"app/Scene.h\"\n", true},
        {"app/App.cpp", "#include \"scenes/LogoSceneFactory.h\"\n", true},
        {"app/Main.cpp", "#include \"scenes/LogoSceneFactory.h\"\n", false},
        {"rules/Tile.cpp", "#include \"platform/Files.h\"\n", true},
        {"rules/Tile.cpp", "#include \"platform/Random.h\"\n", false},
        {"plugin/PluginShell.cpp", "#include \"graphics/Renderer.h\"\n", true},
        {"scenes/TitleScene.cpp", "#include \"app/App.h\"\n#include \"rules/Tile.h\"\n", false},
        {"scenes/StoryScene.cpp", "#include \"scenes/game/GameSceneFactory.h\"\n", false},
        {"scenes/game/GameSceneScoring.cpp", "#include \"scenes/EndingSceneFactory.h\"\n", false},
        {"scenes/game/GameSceneScoring.cpp", "#include \"scenes/StoryScene.h\"\n", true},
        {"scenes/EndingScene.cpp", "#include \"scenes/game/GameSceneFactory.h\"\n", true},
        {"scenes/NoticeScene.cpp", "#include \"rules/Tile.h\"\n", true},
        {"sound/SoundSystem.cpp", "// #include <SDL.h> is only a comment here\n", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(!LayeringFaults(c.path, c.text).empty(), c.fault) << c.path << ": " << c.text;
    }
}

}  // namespace
