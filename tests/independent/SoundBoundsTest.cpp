// Sounds that a small hostile folder could make cost memory out of all measure, with files of
// the ffmpeg command line: a compressed WAV stating an absurd sample rate, one WAV named by an
// animation under a hundred spellings, and many small files that each decode to a lot. Each
// load runs in a child whose peak resident size is measured against a bound far above what
// the load needs and far below what the unbounded load took.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "anim/AnimData.h"
#include "platform/audio/AudioDevice.h"
#include "sound/WaveData.h"
#include "tests/driver/TestDriver.h"
#include "tests/independent/ExternalTools.h"
#include "tests/independent/GameFormatWriters.h"
#include "tests/independent/PeakResident.h"

namespace {

constexpr std::uint64_t MiB = 1u << 20;
// Room enough for every bounded load here, and a quick end to an unbounded one.
constexpr std::uint64_t AddressSpaceCap = 1536 * MiB;

bool Ffmpeg(const std::string& arguments, const std::string& file) {
    return RunTool("ffmpeg -nostdin -v error -y -bitexact " + arguments + " " + file);
}

// An MPEG layer 3 stream in a WAV file: 8 kHz mono at 8 kbit/s, a kilobyte a second.
bool WriteMp3Wav(const std::string& file, double seconds) {
    return Ffmpeg("-f lavfi -i sine=f=440:r=8000:d=" + std::to_string(seconds) +
                      " -c:a libmp3lame -b:a 8k -f wav",
                  file);
}

// Rewrites the sample rate the format chunk states.
void StateRate(const std::string& file, std::uint32_t rate) {
    std::vector<std::uint8_t> bytes = ReadBytes(file);
    ASSERT_GE(bytes.size(), 28u);
    ASSERT_EQ(std::string(bytes.begin() + 12, bytes.begin() + 16), "fmt ");
    for (int i = 0; i < 4; ++i)
        bytes[24 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(rate >> (8 * i));
    WriteBytes(file, bytes);
}

void Report(const char* what, std::int64_t growth) {
    std::printf("%s: peak resident rose by %.1f MiB\n", what,
                static_cast<double>(growth) / static_cast<double>(MiB));
}

class SoundBounds : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!HaveFfmpeg())
            GTEST_SKIP() << "the ffmpeg command line is not installed";
        setenv("ALSOFT_DRIVERS", "null", 0);
        std::filesystem::create_directory("AMK");
    }
    // Reads AMK/T.amk, naming `sounds`, on OpenAL Soft's null output, and checks the table.
    static void ReadAnim(const std::vector<std::string>& sounds,
                         const std::function<void(AnimData&)>& check) {
        AmkFile file;
        file.sounds = sounds;
        WriteBytes("AMK/T.amk", AmkBytes(file));
        std::unique_ptr<AudioDevice> sound = AudioDevice::Create();
        ASSERT_NE(sound, nullptr);
        AnimData anim;
        ASSERT_EQ(anim.Read(nullptr, sound.get(), "T.amk", "AMK", nullptr, nullptr), 1);
        check(anim);
    }

    TempGameFolder folder;
};

// A 2.2 KB title tune whose header says 256,000,000 samples a second was resampled to that
// rate: gigabytes. The highest rate an output plays still loads, and costs little.
TEST_F(SoundBounds, ACompressedFileStatingAnAbsurdRateIsRefusedBeforeItIsConverted) {
    ASSERT_TRUE(WriteMp3Wav("TUNE.WAV", 2.0));
    EXPECT_LT(ReadBytes("TUNE.WAV").size(), 4096u);
    struct Case {
        std::uint32_t rate;
        int loads;
        std::uint64_t bound;
    } cases[] = {{256000000, 0, 32 * MiB}, {384000, 1, 48 * MiB}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rate);
        StateRate("TUNE.WAV", c.rate);
        std::int64_t growth = PeakResidentGrowth(
            [&] {
                WaveData wave;
                EXPECT_EQ(wave.LoadFile("TUNE.WAV"), c.loads);
                if (c.loads) {
                    EXPECT_EQ(wave.format.samplesPerSecond, c.rate);
                    EXPECT_GT(wave.size, 0);
                }
            },
            AddressSpaceCap);
        Report(("MPEG layer 3 in WAV at " + std::to_string(c.rate)).c_str(), growth);
        EXPECT_GE(growth, 0);
        EXPECT_LT(growth, static_cast<std::int64_t>(c.bound));
    }
}

// Spellings of AMK/TUNE.WAV from the folder AMK: letter case, ".\" and "..\AMK\" forms.
std::vector<std::string> Spellings(std::size_t count) {
    const char* prefixes[] = {"", ".\\", "..\\AMK\\", "..\\amk\\.\\"};
    std::vector<std::string> names;
    for (unsigned letters = 0; letters < 128 && names.size() < count; ++letters) {
        std::string name = "TUNE.WAV";
        for (std::size_t i = 0, bit = 0; i < name.size(); ++i) {
            if (name[i] == '.')
                continue;
            if (letters & (1u << bit++))
                name[i] = static_cast<char>(name[i] - 'A' + 'a');
        }
        for (const char* prefix : prefixes)
            names.push_back(prefix + name);
    }
    names.resize(count);
    return names;
}

// 26 KB of AMK naming one 21 MB WAV a hundred times loaded a hundred copies. The names are
// still a hundred entries, each playing on its own, over one copy of the samples.
TEST_F(SoundBounds, OneFileUnderAHundredSpellingsIsStoredOnce) {
    // 24 s of 44.1 kHz 16-bit stereo: 4 MiB.
    ASSERT_TRUE(Ffmpeg("-f lavfi -i sine=f=440:r=44100:d=24 -ac 2 -c:a pcm_s16le", "AMK/TUNE.WAV"));
    std::vector<std::string> names = Spellings(100);
    names.push_back(names[57]);  // a name given again is the entry it already has
    std::int64_t growth = PeakResidentGrowth(
        [&] {
            ReadAnim(names, [](AnimData& anim) {
                ASSERT_EQ(anim.sounds.size(), 100u);
                for (int cue : {0, 57, 99}) {
                    EXPECT_EQ(anim.PlayEventSound(cue), 1);
                    std::uint32_t status = 0;
                    anim.sounds[static_cast<std::size_t>(cue)].buffer->buffer->GetStatus(status);
                    EXPECT_EQ(status, AudioStatusPlaying) << cue;
                }
            });
        },
        AddressSpaceCap);
    Report("one 4 MiB WAV under 100 names", growth);
    EXPECT_GE(growth, 0);
    EXPECT_LT(growth, static_cast<std::int64_t>(40 * MiB));
}

// Forty different files of 25 KB, each stating the highest rate: every one converts to 19 MB
// of samples (38 MB in the mixer, which stores mono as stereo). The animation keeps what fits
// its bound and leaves the rest out: after the first, the room left holds a second one's
// samples, but not what the mixer stores of them.
TEST_F(SoundBounds, WhatOneAnimationStoresIsBounded) {
    ASSERT_TRUE(WriteMp3Wav("AMK/CUE.WAV", 25.0));
    StateRate("AMK/CUE.WAV", WaveMaxSamplesPerSecond);
    std::vector<std::uint8_t> cue = ReadBytes("AMK/CUE.WAV");
    std::vector<std::string> names;
    for (int i = 0; i < 40; ++i) {
        names.push_back("CUE" + std::to_string(i) + ".WAV");
        WriteBytes("AMK/" + names.back(), cue);
    }
    std::int64_t growth = PeakResidentGrowth(
        [&] {
            ReadAnim(names, [](AnimData& anim) {
                EXPECT_GE(anim.sounds.size(), 1u);
                EXPECT_LT(anim.sounds.size(), 40u);
                std::uint64_t stored = 0;
                for (const AnimSound& entry : anim.sounds)
                    stored += entry.buffer->buffer->StoredBytes();
                EXPECT_LE(stored, AnimSoundBytes);
            });
        },
        AddressSpaceCap);
    Report("40 files of 38 MB each in the mixer", growth);
    EXPECT_GE(growth, 0);
    EXPECT_LT(growth, static_cast<std::int64_t>(3 * AnimSoundBytes));
}

}  // namespace
