// What the slots really make heard: OpenAL Soft's wave writer records the mix in real time,
// and the recording is cut into its sounding stretches.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <thread>

#include <sndfile.h>

#include "platform/audio/AudioTestHooks.h"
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
// `mapped` false: as where OpenAL cannot map buffers, each keeps its own copy.
std::vector<float> Record(const std::vector<std::string>& files,
                          const std::function<void(SoundSystem&)>& play,
                          const std::string& playerSettings = "", bool mapped = true) {
    std::string recording = TestFilePath("heard.wav");
    RunWithWaveWriter(
        recording,
        [&] {
            AudioDisableMapping(!mapped);
            SoundSystem sound;
            ASSERT_EQ(sound.Init(nullptr, 44100, 16, 2, 2), 1);
            for (std::size_t i = 0; i < files.size(); ++i) {
                ASSERT_EQ(sound.LoadSlot(static_cast<int>(i), files[i], 1, 1), 1);
            }
            Pause(0.1);
            play(sound);
            Pause(0.3);
            sound.Shutdown();
        },
        playerSettings);
    std::vector<float> samples;
    int channels = 0;
    int rate = 0;
    EXPECT_TRUE(ReadSndfile(recording, samples, channels, rate));
    EXPECT_EQ(channels, 2);
    EXPECT_EQ(rate, 44100);
    return samples;
}

// Plays the slots one after another, each once to its end.
void PlayInTurn(SoundSystem& sound, std::size_t slots) {
    for (std::size_t i = 0; i < slots; ++i) {
        sound.Play(static_cast<int>(i), 0);
        Pause(ToneSeconds + 0.25);
    }
}

// A step of a script on slot 0: what is done, then how long to wait, in seconds.
enum class Action { Play, Loop, Stop, Rewind };
struct Step {
    Action action;
    double pause;
};

void Perform(SoundSystem& sound, const std::vector<Step>& script) {
    for (const Step& step : script) {
        switch (step.action) {
            case Action::Play:
                sound.Play(0, 0);
                break;
            case Action::Loop:
                sound.Play(0, 1);
                break;
            case Action::Stop:
                sound.Stop(0);
                break;
            case Action::Rewind:
                sound.Rewind(0);
                break;
        }
        Pause(step.pause);
    }
}

// The highest level of each of the two channels inside a stretch, leaving out its edges.
std::pair<double, double> PeakLevels(const std::vector<float>& samples, const Segment& heard) {
    auto first = static_cast<std::size_t>((heard.start + 0.05) * 44100);
    auto last = std::min(static_cast<std::size_t>((heard.start + heard.length - 0.05) * 44100),
                         samples.size() / 2);
    double left = 0, right = 0;
    for (std::size_t i = first; i < last; ++i) {
        left = std::max(left, static_cast<double>(std::fabs(samples[2 * i])));
        right = std::max(right, static_cast<double>(std::fabs(samples[2 * i + 1])));
    }
    return {left, right};
}

}  // namespace

TEST(SoundHeard, SlotSemanticsAsHeard) {
    std::string tone = WriteTone("tone.wav", 1000, 1, 44100);
    // Each check reads only the recording, so a late wake-up of this thread cannot fail it
    // unless it is later than the margins the scripts leave.
    struct Case {
        const char* name;
        std::vector<Step> script;
        std::size_t stretches;
        std::function<void(const std::vector<Segment>&)> check;
    } cases[] = {
        {"played once is heard once",
         {{Action::Play, 0.8}},
         1,
         [](const std::vector<Segment>& heard) {
             EXPECT_NEAR(heard[0].length, ToneSeconds, Slack);
         }},
        {"play, stop, play resumes where it stopped",
         {{Action::Play, 0.2}, {Action::Stop, 0.3}, {Action::Play, 0.6}},
         2,
         [](const std::vector<Segment>& heard) {
             EXPECT_NEAR(heard[0].length + heard[1].length, ToneSeconds, 2 * Slack);
         }},
        {"a second play while playing does not restart",
         {{Action::Play, 0.2}, {Action::Play, 0.6}},
         1,
         [](const std::vector<Segment>& heard) {
             EXPECT_NEAR(heard[0].length, ToneSeconds, Slack);
         }},
        {"rewind restarts",
         {{Action::Play, 0.2}, {Action::Rewind, 0.3}, {Action::Play, 0.7}},
         2,
         [](const std::vector<Segment>& heard) {
             EXPECT_LT(heard[0].length, ToneSeconds - Slack);
             EXPECT_NEAR(heard[1].length, ToneSeconds, Slack);
         }},
        {"a loop keeps sounding until stopped",
         {{Action::Loop, 1.6}, {Action::Stop, 0}},
         1,
         [](const std::vector<Segment>& heard) { EXPECT_GT(heard[0].length, 3 * ToneSeconds); }},
    };
    // Alike whether OpenAL maps the buffers or each keeps its own copy (the browser's OpenAL).
    for (bool mapped : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (mapped ? "" : ", own copy"));
            auto play = [&](SoundSystem& s) { Perform(s, c.script); };
            std::vector<Segment> heard =
                SoundingSegments(Record({tone}, play, "", mapped), 2, 44100);
            ASSERT_EQ(heard.size(), c.stretches);
            c.check(heard);
        }
    }
}

TEST(SoundHeard, ADuplicatePlaysTheSamplesAtItsOwnPositionAndOutlivesItsOriginal) {
    std::string tone = WriteTone("tone.wav", 1000, 1, 44100);
    for (bool mapped : {true, false}) {
        SCOPED_TRACE(mapped ? "mapped" : "own copy");
        auto play = [](SoundSystem& s) {
            SoundBuffer copy;
            ASSERT_EQ(copy.Duplicate(s.device.get(), s.slots[0]), 1);
            // Started a quarter of the tone apart, the two sound as one stretch of both.
            s.Play(0, 0);
            Pause(0.25);
            copy.Play(0);
            Pause(0.8);
            // The samples stay with the duplicate when the original goes.
            s.slots[0].Release();
            copy.Rewind();
            copy.Play(0);
            Pause(0.8);
        };
        std::vector<Segment> heard = SoundingSegments(Record({tone}, play, "", mapped), 2, 44100);
        ASSERT_EQ(heard.size(), 2u);
        EXPECT_NEAR(heard[0].length, ToneSeconds + 0.25, 2 * Slack);
        EXPECT_NEAR(heard[1].length, ToneSeconds, Slack);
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

TEST(SoundHeard, MonoComesOutAtItsSamplesLevelOnBothChannelsWhateverThePlayerConfigured) {
    // A full-scale tone, once mono and once stereo: both channels of both must peak at the
    // samples' own level, as on the sound device the game was mixed for.
    std::string mono = TestFilePath("mono.wav");
    std::string stereo = TestFilePath("stereo.wav");
    WriteWav(mono, WavPcm(1, 44100, 16, WavSamples16(Tone(1000, ToneSeconds, 44100, 1, 1.0))));
    WriteWav(stereo, WavPcm(2, 44100, 16, WavSamples16(Tone(1000, ToneSeconds, 44100, 2, 1.0))));
    const struct {
        const char* name;
        const char* settings;
    } configurations[] = {
        {"OpenAL Soft's defaults", ""},
        {"HRTF asked for", "hrtf = true\nstereo-mode = headphones\n"},
        {"UHJ stereo encoding", "stereo-encoding = uhj\n"},
    };
    for (const auto& configuration : configurations) {
        SCOPED_TRACE(configuration.name);
        std::vector<float> heard = Record(
            {mono, stereo}, [](SoundSystem& s) { PlayInTurn(s, 2); }, configuration.settings);
        std::vector<Segment> stretches = SoundingSegments(heard, 2, 44100);
        ASSERT_EQ(stretches.size(), 2u);
        auto [monoLeft, monoRight] = PeakLevels(heard, stretches[0]);
        auto [stereoLeft, stereoRight] = PeakLevels(heard, stretches[1]);
        EXPECT_NEAR(stereoLeft, 1.0, 0.01);
        EXPECT_NEAR(stereoRight, 1.0, 0.01);
        EXPECT_NEAR(monoLeft, stereoLeft, 0.01);
        EXPECT_NEAR(monoRight, stereoRight, 0.01);
    }
}

TEST(SoundHeard, FilesOfOrdinaryToolsPlayAtTheirLevel) {
    // Written by libsndfile: float, 24-bit and extensible float files; by the data kit: a file
    // whose odd LIST chunk carries the pad byte standard writers add.
    const double level = 0.5;
    auto tone = [&](int channels) { return Tone(1000, ToneSeconds, 44100, channels, level); };
    const struct {
        const char* name;
        int channels;
        int format;  // libsndfile's; 0 for the data kit's padded file
    } files[] = {
        {"float.wav", 1, SF_FORMAT_WAV | SF_FORMAT_FLOAT},
        {"pcm24.wav", 2, SF_FORMAT_WAV | SF_FORMAT_PCM_24},
        {"float-ext.wav", 2, SF_FORMAT_WAVEX | SF_FORMAT_FLOAT},
        {"padded.wav", 1, 0},
    };
    std::vector<std::string> paths;
    for (const auto& file : files) {
        std::string path = TestFilePath(file.name);
        if ((file.format & SF_FORMAT_SUBMASK) == SF_FORMAT_FLOAT) {
            ASSERT_TRUE(
                WriteSndfileAsFloats(path, tone(file.channels), file.channels, 44100, file.format));
        } else if (file.format != 0) {
            ASSERT_TRUE(WriteSndfile(path, tone(file.channels), file.channels, 44100, file.format));
        } else {
            WavFile padded = WavPcm(1, 44100, 16, WavSamples16(tone(1)));
            padded.chunks.insert(padded.chunks.begin() + 1,
                                 WavChunk{"LIST", {'I', 'N', 'F', 'O', 'x', 0}, 5});
            ASSERT_TRUE(WriteWav(path, padded));
        }
        paths.push_back(path);
    }
    std::vector<float> heard = Record(paths, [&](SoundSystem& s) { PlayInTurn(s, paths.size()); });
    std::vector<Segment> stretches = SoundingSegments(heard, 2, 44100);
    ASSERT_EQ(stretches.size(), paths.size());
    for (std::size_t i = 0; i < paths.size(); ++i) {
        SCOPED_TRACE(files[i].name);
        EXPECT_NEAR(stretches[i].length, ToneSeconds, Slack);
        auto [left, right] = PeakLevels(heard, stretches[i]);
        EXPECT_NEAR(left, level, 0.01);
        EXPECT_NEAR(right, level, 0.01);
    }
}
