// What the slots really make heard: OpenAL Soft's wave writer records the mix in real time,
// and the recording is cut into its sounding stretches.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "sound/SoundSystem.h"
#include "tests/sound/AudioProcess.h"
#include "tests/sound/SoundFixtures.h"
#include "tools/datakit/WavWriter.h"

namespace {

constexpr double ToneSeconds = 0.5;
// Scheduling and the writer's mixing periods blur each edge by a few hundredths of a second.
constexpr double Slack = 0.06;

std::string WriteTone(const std::string& name, double frequency, int channels, int rate) {
    std::string path = TestFilePath(name);
    WriteWav(path, WavPcm(static_cast<std::uint16_t>(channels), static_cast<std::uint32_t>(rate),
                          16, WavSamples16(Tone(frequency, ToneSeconds, rate, channels))));
    return path;
}

void Pause(double seconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

// Opens the device with the slots' files, runs `play` and gives back what was heard.
std::vector<float> Record(const std::vector<std::string>& files,
                          const std::function<void(SoundSystem&)>& play) {
    std::string recording = TestFilePath("heard.wav");
    RunWithWaveWriter(recording, [&] {
        SoundSystem sound;
        ASSERT_EQ(sound.Init(nullptr, 44100, 16, 2, 2), 1);
        for (std::size_t i = 0; i < files.size(); ++i) {
            ASSERT_EQ(sound.LoadSlot(static_cast<int>(i), files[i], 1, 1), 1);
        }
        Pause(0.1);
        play(sound);
        Pause(0.3);
        sound.Shutdown();
    });
    std::vector<float> samples;
    int channels = 0;
    int rate = 0;
    EXPECT_TRUE(ReadSndfile(recording, samples, channels, rate));
    EXPECT_EQ(channels, 2);
    EXPECT_EQ(rate, 44100);
    return samples;
}

}  // namespace

TEST(SoundHeard, SlotSemanticsAsHeard) {
    std::string tone = WriteTone("tone.wav", 1000, 1, 44100);
    // Each check reads only the recording, so a late wake-up of this thread cannot fail it
    // unless it is later than the margins the scripts leave.
    struct Case {
        const char* name;
        std::function<void(SoundSystem&)> play;
        std::size_t stretches;
        std::function<void(const std::vector<Segment>&)> check;
    } cases[] = {
        {"played once is heard once", [](SoundSystem& s) { s.Play(0, 0), Pause(0.8); }, 1,
         [](const std::vector<Segment>& heard) {
             EXPECT_NEAR(heard[0].length, ToneSeconds, Slack);
         }},
        {"play, stop, play resumes where it stopped",
         [](SoundSystem& s) {
             s.Play(0, 0);
             Pause(0.2);
             s.Stop(0);
             Pause(0.3);
             s.Play(0, 0);
             Pause(0.6);
         },
         2,
         [](const std::vector<Segment>& heard) {
             EXPECT_NEAR(heard[0].length + heard[1].length, ToneSeconds, 2 * Slack);
         }},
        {"a second play while playing does not restart",
         [](SoundSystem& s) {
             s.Play(0, 0);
             Pause(0.2);
             s.Play(0, 0);
             Pause(0.6);
         },
         1,
         [](const std::vector<Segment>& heard) {
             EXPECT_NEAR(heard[0].length, ToneSeconds, Slack);
         }},
        {"rewind restarts",
         [](SoundSystem& s) {
             s.Play(0, 0);
             Pause(0.2);
             s.Rewind(0);
             Pause(0.3);
             s.Play(0, 0);
             Pause(0.7);
         },
         2,
         [](const std::vector<Segment>& heard) {
             EXPECT_LT(heard[0].length, ToneSeconds - Slack);
             EXPECT_NEAR(heard[1].length, ToneSeconds, Slack);
         }},
        {"a loop keeps sounding until stopped",
         [](SoundSystem& s) {
             s.Play(0, 1);
             Pause(1.6);
             s.Stop(0);
         },
         1, [](const std::vector<Segment>& heard) { EXPECT_GT(heard[0].length, 3 * ToneSeconds); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Segment> heard = SoundingSegments(Record({tone}, c.play), 2, 44100);
        ASSERT_EQ(heard.size(), c.stretches);
        c.check(heard);
    }
}

TEST(SoundHeard, TwoSlotsOfTheirOwnFormatsMix) {
    // One mono file at 22050 Hz and one stereo file at 44100 Hz, started together.
    std::string low = WriteTone("low.wav", 500, 1, 22050);
    std::string high = WriteTone("high.wav", 1500, 2, 44100);
    std::vector<float> heard = Record({low, high}, [&](SoundSystem& s) {
        s.Play(0, 0);
        s.Play(1, 0);
        Pause(0.8);
    });
    std::vector<Segment> stretches = SoundingSegments(heard, 2, 44100);
    ASSERT_EQ(stretches.size(), 1u);
    double from = stretches[0].start + 0.1;
    double to = stretches[0].start + ToneSeconds - 0.1;
    double lowStrength = ToneStrength(heard, 2, 44100, 500, from, to);
    double highStrength = ToneStrength(heard, 2, 44100, 1500, from, to);
    EXPECT_GT(lowStrength, 0.1);
    EXPECT_GT(highStrength, 0.1);
    EXPECT_LT(ToneStrength(heard, 2, 44100, 1000, from, to), 0.02);
}
