// The volume keys as heard: the real App plays a looping tone through OpenAL Soft's wave writer
// while the keys arrive through the window procedure, and the recording's level follows them.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>

#include "app/Scene.h"
#include "app/Window.h"
#include "tests/driver/TestDriver.h"
#include "tests/sound/AudioProcess.h"
#include "tests/sound/SoundFixtures.h"

namespace {

// Loops a tone from its load on.
class TonePlayer : public Scene {
  public:
    int Load(App& app) override {
        return app.sound.LoadSlot(0, "SYSTEM\\TONE.WAV", 1, 1) && app.sound.Play(0, 1);
    }
    int Update(App&) override { return 0; }
    int Draw(App&) override { return 1; }
    int Release(App&) override { return 1; }
};

double Rms(const std::vector<float>& samples, double from, double to) {
    auto first = static_cast<std::size_t>(from * 44100),
         last = static_cast<std::size_t>(to * 44100);
    double sum = 0;
    std::size_t n = 0;
    for (std::size_t i = first; i < last && 2 * i < samples.size(); ++i, ++n)
        sum += double(samples[2 * i]) * samples[2 * i];
    return n ? std::sqrt(sum / double(n)) : 0.0;
}

TEST(VolumeHeard, MuteAndTheStepKeysChangeTheLevelHeard) {
    std::string recording = TestFilePath("volume.wav");
    // Each phase lasts this long; its level is read in its middle.
    constexpr double Phase = 0.6;
    struct Change {
        std::vector<int> keys;
        double level;  // relative to the first phase
    };
    const std::vector<Change> changes = {
        {{}, 1.0},
        {{VirtualKeyMinus, VirtualKeyMinus, VirtualKeySubtract, VirtualKeyMinus, VirtualKeyMinus},
         0.5},
        {{VirtualKeyM}, 0.0},
        {{VirtualKeyM}, 0.5},
        {{VirtualKeyPlus, VirtualKeyAdd}, 0.7},
        {{VirtualKeyM, VirtualKeyMinus}, 0.6},  // a step unmutes
    };
    RunWithWaveWriter(recording, [&] {
        // The driver's window would choose the silent output where none is named.
        setenv("ALSOFT_DRIVERS", "wave", 1);
        TempGameFolder folder;
        folder.WriteCursor();
        folder.WriteTone("SYSTEM/TONE.WAV", 1.0);
        TestDriver driver(&MakeScene<TonePlayer>);
        ASSERT_EQ(driver.Start(), 1);
        for (const Change& change : changes) {
            for (int key : change.keys)
                Window::Procedure(driver.window, MessageKeyDown, key, 0);
            driver.RunFrame();
            std::this_thread::sleep_for(std::chrono::duration<double>(Phase));
        }
        driver.Shutdown();
    });
    std::vector<float> samples;
    int channels = 0, rate = 0;
    ASSERT_TRUE(ReadSndfile(recording, samples, channels, rate));
    std::vector<Segment> heard = SoundingSegments(samples, channels, rate, 0.005);
    ASSERT_FALSE(heard.empty());
    double start = heard.front().start;
    double full = Rms(samples, start + 0.2, start + Phase - 0.2);
    ASSERT_GT(full, 0.05);
    for (std::size_t i = 1; i < changes.size(); ++i) {
        double from = start + double(i) * Phase + 0.2;
        EXPECT_NEAR(Rms(samples, from, from + Phase - 0.4) / full, changes[i].level, 0.05)
            << "after change " << i;
    }
}

}  // namespace
