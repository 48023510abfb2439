// The environment is one for every thread, and glibc's setenv may move it while another thread
// reads it (a rare crash far from the change). The sound device opens on a thread of its own
// while the graphics device reads the environment: the sound system changes the environment on
// the thread that starts it, before its own thread runs. Every setenv of this program passes
// through the one below, which notes the thread.

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "sound/SoundSystem.h"
#include "tests/sound/AudioProcess.h"

namespace {

std::mutex changesMutex;
std::vector<std::pair<std::string, std::thread::id>> changes;

}  // namespace

extern "C" int setenv(const char* name, const char* value, int overwrite) noexcept {
    {
        std::lock_guard<std::mutex> lock(changesMutex);
        changes.emplace_back(name, std::this_thread::get_id());
    }
    using Setenv = int (*)(const char*, const char*, int);
    static Setenv next = reinterpret_cast<Setenv>(dlsym(RTLD_NEXT, "setenv"));
    return next(name, value, overwrite);
}

namespace {

TEST(SoundSystem, ChangesTheEnvironmentOnlyOnTheThreadThatStartsIt) {
    if (std::thread::hardware_concurrency() < 2)
        GTEST_SKIP() << "one core: the device opens on the starting thread";
    RunWithNullOutput([] {
        unsetenv("ALSOFT_LOCAL_PATH");
        {
            std::lock_guard<std::mutex> lock(changesMutex);
            changes.clear();
        }
        SoundSystem sound;
        sound.BeginOpening(44100);
        EXPECT_EQ(sound.Init(nullptr, 44100, 16, 2, 2), 1);
        sound.Shutdown();
        std::lock_guard<std::mutex> lock(changesMutex);
        bool hrtfFolderSet = false;
        for (const auto& [name, thread] : changes) {
            EXPECT_EQ(thread, std::this_thread::get_id()) << name << " set on another thread";
            hrtfFolderSet = hrtfFolderSet || name == "ALSOFT_LOCAL_PATH";
        }
        EXPECT_TRUE(hrtfFolderSet);
    });
}

}  // namespace
