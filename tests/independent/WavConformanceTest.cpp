// WAV files written by sox and the ffmpeg command line, read through WaveData and uploaded into
// a sound buffer: the samples must be what ffmpeg decodes from the same file.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "platform/audio/AudioDevice.h"
#include "sound/SoundBuffer.h"
#include "sound/WaveData.h"
#include "tests/driver/TestDriver.h"
#include "tests/independent/ExternalTools.h"

namespace {

struct WavCase {
    const char* name;
    const char* tool;       // "sox" or "ffmpeg"
    const char* arguments;  // what follows the tool's name; the file is written as NAME.wav
    int channels;
    int rate;
    int bits;       // of the PCM we hand the mixer: 8 or 16
    int tolerance;  // in 16-bit steps: floats round a little differently
    bool trimmed;   // a compressed file whose "fact" count ends the samples
};

// 1001 samples, so that 8-bit mono data has an odd length and its pad byte.
const char* const Odd = "-af atrim=end_sample=1001";

const WavCase WavCases[] = {
    {"sox_u8_mono_8000", "sox", "-n -r 8000 -c 1 -b 8 -e unsigned-integer {} synth 0.2 sine 300", 1,
     8000, 8, 0, false},
    {"sox_s16_stereo_44100", "sox", "-n -r 44100 -c 2 -b 16 {} synth 0.2 sine 440 sine 660", 2,
     44100, 16, 0, false},
    {"sox_s16_mono_11025", "sox", "-n -r 11025 -c 1 -b 16 {} synth 0.3 square 200", 1, 11025, 16, 0,
     false},
    {"sox_u8_stereo_22050", "sox", "-n -r 22050 -c 2 -b 8 {} synth 0.2 sine 300 sine 900", 2, 22050,
     8, 0, false},
    {"sox_ima_mono_11025", "sox", "-n -r 11025 -c 1 -e ima-adpcm {} synth 0.3 sine 300", 1, 11025,
     16, 0, true},
    {"sox_ima_stereo_22050", "sox", "-n -r 22050 -c 2 -e ima-adpcm {} synth 0.3 sine 300 sine 500",
     2, 22050, 16, 0, true},
    {"sox_ms_stereo_8000", "sox", "-n -r 8000 -c 2 -e ms-adpcm {} synth 0.3 sine 300 sine 700", 2,
     8000, 16, 0, true},
    {"sox_ms_mono_44100", "sox", "-n -r 44100 -c 1 -e ms-adpcm {} synth 0.2 sine 1000", 1, 44100,
     16, 0, true},
    {"sox_s24_stereo_48000", "sox", "-n -r 48000 -c 2 -b 24 {} synth 0.1 sine 500 sine 600", 2,
     48000, 16, 0, false},
    {"sox_f32_mono_44100", "sox", "-n -r 44100 -c 1 -e floating-point -b 32 {} synth 0.1 sine 500",
     1, 44100, 16, 1, false},
    {"ffmpeg_u8_mono_odd_with_info", "ffmpeg",
     "-f lavfi -i sine=f=500:r=11025:d=0.2 {odd} -metadata title=odd -c:a pcm_u8 {}", 1, 11025, 8,
     0, false},
    {"ffmpeg_s16_mono_48000_with_info", "ffmpeg",
     "-f lavfi -i sine=f=440:r=48000:d=0.1 -metadata title=abc -metadata artist=xy -c:a pcm_s16le "
     "{}",
     1, 48000, 16, 0, false},
    {"ffmpeg_s16_stereo_32000", "ffmpeg",
     "-f lavfi -i sine=f=440:r=32000:d=0.1 -ac 2 -bitexact -c:a pcm_s16le {}", 2, 32000, 16, 0,
     false},
    {"ffmpeg_ima_stereo_16000", "ffmpeg",
     "-f lavfi -i sine=f=440:r=16000:d=0.3 -ac 2 -c:a adpcm_ima_wav {}", 2, 16000, 16, 0, true},
    {"ffmpeg_ima_mono_22050", "ffmpeg",
     "-f lavfi -i sine=f=440:r=22050:d=0.3 -c:a adpcm_ima_wav {}", 1, 22050, 16, 0, true},
    {"ffmpeg_ms_mono_22050", "ffmpeg", "-f lavfi -i sine=f=440:r=22050:d=0.3 -c:a adpcm_ms {}", 1,
     22050, 16, 0, true},
    {"ffmpeg_ms_stereo_11025", "ffmpeg",
     "-f lavfi -i sine=f=300:r=11025:d=0.3 -ac 2 -c:a adpcm_ms {}", 2, 11025, 16, 0, true},
    {"ffmpeg_s24_mono_44100", "ffmpeg", "-f lavfi -i sine=f=440:r=44100:d=0.1 -c:a pcm_s24le {}", 1,
     44100, 16, 0, false},
    {"ffmpeg_s32_stereo_22050", "ffmpeg",
     "-f lavfi -i sine=f=440:r=22050:d=0.1 -ac 2 -c:a pcm_s32le {}", 2, 22050, 16, 0, false},
    {"ffmpeg_f32_stereo_44100", "ffmpeg",
     "-f lavfi -i sine=f=440:r=44100:d=0.1 -ac 2 -c:a pcm_f32le {}", 2, 44100, 16, 1, false},
    {"ffmpeg_f64_mono_8000", "ffmpeg", "-f lavfi -i sine=f=440:r=8000:d=0.1 -c:a pcm_f64le {}", 1,
     8000, 16, 1, false},
};

std::string Replace(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

bool Encode(const WavCase& c, const std::string& file) {
    std::string arguments = Replace(Replace(c.arguments, "{odd}", Odd), "{}", file);
    if (std::string(c.tool) == "sox")
        return RunTool("sox -D " + arguments);
    return RunTool("ffmpeg -nostdin -v error -y " + arguments);
}

// What ffmpeg decodes from the file, as unsigned 8-bit or signed 16-bit little-endian PCM.
std::vector<std::uint8_t> Reference(const std::string& file, int bits) {
    std::string raw = file + ".raw";
    std::string coding = bits == 8 ? "-f u8 -c:a pcm_u8" : "-f s16le -c:a pcm_s16le";
    if (!RunTool("ffmpeg -nostdin -v error -y -i " + file + " " + coding + " " + raw))
        return {};
    return ReadBytes(raw);
}

// The "fact" chunk's sample count of a file, 0 without one.
std::uint32_t FactSamples(const std::vector<std::uint8_t>& file) {
    for (std::size_t at = 12; at + 8 <= file.size();) {
        std::uint32_t length = file[at + 4] | file[at + 5] << 8 | file[at + 6] << 16 |
                               std::uint32_t(file[at + 7]) << 24;
        if (std::equal(file.begin() + at, file.begin() + at + 4, "fact") && at + 12 <= file.size())
            return file[at + 8] | file[at + 9] << 8 | file[at + 10] << 16 |
                   std::uint32_t(file[at + 11]) << 24;
        at += 8 + std::size_t(length) + (length & 1);
    }
    return 0;
}

// Compares samples, 16-bit ones within `tolerance`; the first difference is told.
void ExpectSamples(const std::vector<std::uint8_t>& got, const std::vector<std::uint8_t>& want,
                   int bits, int tolerance) {
    ASSERT_EQ(got.size(), want.size());
    if (bits == 8) {
        EXPECT_TRUE(got == want) << "8-bit samples differ at byte "
                                 << std::mismatch(got.begin(), got.end(), want.begin()).first -
                                        got.begin();
        return;
    }
    for (std::size_t i = 0; i + 1 < got.size(); i += 2) {
        int a = static_cast<std::int16_t>(got[i] | got[i + 1] << 8);
        int b = static_cast<std::int16_t>(want[i] | want[i + 1] << 8);
        if (std::abs(a - b) > tolerance) {
            ADD_FAILURE() << "sample " << i / 2 << ": read " << a << ", ffmpeg decodes " << b;
            return;
        }
    }
}

// The bytes of a secondary buffer, read back through a lock.
std::vector<std::uint8_t> BufferBytes(SoundBuffer& sound, std::uint32_t size) {
    void* first = nullptr;
    void* second = nullptr;
    std::uint32_t firstBytes = 0, secondBytes = 0;
    std::vector<std::uint8_t> bytes;
    if (sound.buffer->Lock(0, size, &first, &firstBytes, &second, &secondBytes) != AudioResult::Ok)
        return bytes;
    auto* a = static_cast<std::uint8_t*>(first);
    auto* b = static_cast<std::uint8_t*>(second);
    bytes.assign(a, a + firstBytes);
    if (b)
        bytes.insert(bytes.end(), b, b + secondBytes);
    sound.buffer->Unlock(first, firstBytes, second, secondBytes);
    return bytes;
}

void PrintTo(const WavCase& c, std::ostream* out) {
    *out << c.name;
}

class IndependentWav : public ::testing::TestWithParam<WavCase> {
  protected:
    // A hand-run test program finds no output device; CTest sets the same.
    void SetUp() override { setenv("ALSOFT_DRIVERS", "null", 0); }
    TempGameFolder folder;
};

TEST_P(IndependentWav, ReadsWhatTheEncoderWrote) {
    const WavCase& c = GetParam();
    if (!HaveFfmpeg() || (std::string(c.tool) == "sox" && !HaveSox()))
        GTEST_SKIP() << "sox or ffmpeg is not installed";
    std::string file = std::string(c.name) + ".wav";
    ASSERT_TRUE(Encode(c, file));
    std::vector<std::uint8_t> want = Reference(file, c.bits);
    ASSERT_FALSE(want.empty());
    std::uint32_t frameBytes = std::uint32_t(c.channels) * (c.bits / 8);
    if (c.trimmed) {
        // ffmpeg gives every sample of the last block; the "fact" count ends the sound earlier.
        std::uint32_t fact = FactSamples(ReadBytes(file));
        if (fact > 0 && fact * frameBytes < want.size())
            want.resize(fact * frameBytes);
    }

    WaveData wave;
    ASSERT_EQ(wave.LoadFile(file), 1);
    EXPECT_EQ(wave.format.formatTag, 1);
    EXPECT_EQ(wave.format.channels, c.channels);
    EXPECT_EQ(wave.format.samplesPerSecond, std::uint32_t(c.rate));
    EXPECT_EQ(wave.format.bitsPerSample, c.bits);
    EXPECT_EQ(wave.format.blockAlign, frameBytes);
    EXPECT_EQ(wave.format.averageBytesPerSecond, frameBytes * c.rate);
    EXPECT_EQ(wave.size, std::int32_t(wave.data.size()));
    ExpectSamples(wave.data, want, c.bits, c.tolerance);

    // The same samples reach the device's buffer.
    std::unique_ptr<AudioDevice> device = AudioDevice::Create();
    ASSERT_NE(device, nullptr) << "OpenAL Soft's null output did not open";
    SoundBuffer sound;
    ASSERT_EQ(sound.Load(device.get(), file, 1, 0), 1);
    ExpectSamples(BufferBytes(sound, std::uint32_t(sound.wave.size)), want, c.bits, c.tolerance);
}

INSTANTIATE_TEST_SUITE_P(Encoders, IndependentWav, ::testing::ValuesIn(WavCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A chunk of odd length between the format chunk and the data, written as a standard RIFF
// writer writes it (with its pad byte) and as the game's files may have it (without).
std::vector<std::uint8_t> WithOddChunk(const std::vector<std::uint8_t>& file, bool padded) {
    std::vector<std::uint8_t> out(file.begin(), file.begin() + 36);  // RIFF, WAVE, a 16-byte fmt
    PutText(out, "note");
    PutLe32(out, 5);
    PutText(out, "hello");
    if (padded)
        out.push_back(0);
    out.insert(out.end(), file.begin() + 36, file.end());
    std::uint32_t riff = std::uint32_t(out.size() - 8);
    for (int k = 0; k < 4; ++k)
        out[4 + k] = static_cast<std::uint8_t>(riff >> (8 * k));
    return out;
}

TEST(IndependentWavChunks, AnOddChunkBeforeTheDataIsSkippedWithOrWithoutItsPadByte) {
    if (!HaveSox() || !HaveFfmpeg())
        GTEST_SKIP() << "sox or ffmpeg is not installed";
    TempGameFolder folder;
    ASSERT_TRUE(RunTool("sox -D -n -r 22050 -c 1 -b 16 plain.wav synth 0.1 sine 440"));
    std::vector<std::uint8_t> plain = ReadBytes("plain.wav");
    ASSERT_TRUE(std::equal(plain.begin() + 12, plain.begin() + 20, "fmt \x10\0\0\0"));
    ASSERT_TRUE(std::equal(plain.begin() + 36, plain.begin() + 40, "data"));
    std::vector<std::uint8_t> want = Reference("plain.wav", 16);
    for (bool padded : {true, false}) {
        SCOPED_TRACE(padded ? "padded" : "not padded");
        WriteBytes("odd.wav", WithOddChunk(plain, padded));
        if (padded) {  // ffmpeg reads the standard form as we mean it
            EXPECT_EQ(Reference("odd.wav", 16), want);
        }
        WaveData wave;
        ASSERT_EQ(wave.LoadFile("odd.wav"), 1);
        ExpectSamples(wave.data, want, 16, 0);
    }
}

}  // namespace
