// The WAV reader on PCM files written by the data kit: the header and chunk rules, and damaged
// files that must be refused or read no further than they go.

#include <gtest/gtest.h>

#include <functional>

#include "sound/WaveData.h"
#include "tests/sound/SoundFixtures.h"
#include "tools/datakit/WavWriter.h"

namespace {

std::vector<std::uint8_t> Ramp(std::size_t count) {
    std::vector<std::uint8_t> bytes(count);
    for (std::size_t i = 0; i < count; ++i)
        bytes[i] = static_cast<std::uint8_t>(i * 7 + 3);
    return bytes;
}

WavChunk ListChunk() {
    return WavChunk{"LIST", {'I', 'N', 'F', 'O', 'x'}, std::nullopt};  // odd length, no pad
}

}  // namespace

TEST(WaveData, StereoPcmTakesTheFormatAndTheDataUnchanged) {
    std::vector<std::uint8_t> samples = Ramp(4000);
    std::string path = TestFilePath("stereo.wav");
    ASSERT_TRUE(WriteWav(path, WavPcm(2, 44100, 16, samples)));
    WaveData wave;
    ASSERT_EQ(wave.LoadFile(path), 1);
    EXPECT_EQ(wave.format.formatTag, 1);
    EXPECT_EQ(wave.format.channels, 2);
    EXPECT_EQ(wave.format.samplesPerSecond, 44100u);
    EXPECT_EQ(wave.format.averageBytesPerSecond, 176400u);
    EXPECT_EQ(wave.format.blockAlign, 4);
    EXPECT_EQ(wave.format.bitsPerSample, 16);
    EXPECT_EQ(wave.format.extraSize, 0);
    EXPECT_EQ(wave.size, 4000);
    EXPECT_EQ(wave.data, samples);
    // The 16-byte chunk is kept zero-filled to 18 bytes.
    EXPECT_EQ(wave.sourceFormat.size(), 18u);
    EXPECT_EQ(wave.Free(), 1);
    EXPECT_EQ(wave.size, 0);
    EXPECT_TRUE(wave.data.empty());
    EXPECT_TRUE(wave.sourceFormat.empty());
}

struct LayoutCase {
    const char* name;
    std::function<void(WavFile&)> change;
    int loads;
    std::int32_t size;  // bytes of samples when it loads
};

TEST(WaveData, HeaderAndChunkLayouts) {
    const std::vector<std::uint8_t> samples = Ramp(600);
    const LayoutCase cases[] = {
        {"lower and mixed case codes",
         [](WavFile& f) {
             f.riff = "riff";
             f.wave = "wave";
             f.chunks[0].code = "FMT ";
             f.chunks[1].code = "Data";
         },
         1, 600},
        {"LIST after the format chunk",
         [](WavFile& f) { f.chunks.insert(f.chunks.begin() + 1, ListChunk()); }, 1, 600},
        {"LIST before the format chunk",
         [](WavFile& f) { f.chunks.insert(f.chunks.begin(), ListChunk()); }, 0, 0},
        {"fact after the format chunk, then LIST",
         [](WavFile& f) {
             f.chunks.insert(f.chunks.begin() + 1, ListChunk());
             f.chunks.insert(f.chunks.begin() + 1, WavFactChunk(150));
         },
         1, 600},
        {"no data chunk", [](WavFile& f) { f.chunks.pop_back(); }, 0, 0},
        {"not RIFF", [](WavFile& f) { f.riff = "RIFX"; }, 0, 0},
        {"not WAVE", [](WavFile& f) { f.wave = "AVI "; }, 0, 0},
        {"unknown format tag",
         [](WavFile& f) { f.chunks[0].bytes = WavFormatBytes(0x7A7A, 2, 44100, 4, 16, {}, true); },
         0, 0},
        {"format chunk too short for its fields", [](WavFile& f) { f.chunks[0].bytes.resize(14); },
         0, 0},
        {"zero channels", [](WavFile& f) { f.chunks[0].bytes[2] = 0; }, 0, 0},
        {"zero rate",
         [](WavFile& f) {
             for (int i = 4; i < 8; ++i)
                 f.chunks[0].bytes[i] = 0;
         },
         0, 0},
        {"format chunk longer than the file",
         [](WavFile& f) {
             f.chunks.pop_back();
             f.chunks[0].statedLength = 0x7FFFFFF0;
         },
         0, 0},
        {"data chunk longer than the file keeps what is there",
         [](WavFile& f) { f.chunks[1].statedLength = 0xFFFFFFF0; }, 1, 600},
        {"data chunk shorter than what follows", [](WavFile& f) { f.chunks[1].statedLength = 100; },
         1, 100},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        WavFile file = WavPcm(2, 44100, 16, samples);
        c.change(file);
        std::string path = TestFilePath("layout.wav");
        ASSERT_TRUE(WriteWav(path, file));
        WaveData wave;
        EXPECT_EQ(wave.LoadFile(path), c.loads);
        if (c.loads) {
            EXPECT_EQ(wave.size, c.size);
            ASSERT_EQ(wave.data.size(), static_cast<std::size_t>(c.size));
            EXPECT_TRUE(std::equal(wave.data.begin(), wave.data.end(), samples.begin()));
        }
    }
}

TEST(WaveData, PcmVariantsAndTheirFormats) {
    struct Case {
        std::uint16_t tag;
        std::uint16_t channels;
        std::uint16_t bits;
        std::uint16_t blockAlign;     // expected
        std::uint16_t keptSourceTag;  // tag left in the source format
    } cases[] = {
        {1, 1, 8, 1, 1},
        {1, 2, 8, 2, 1},
        {3, 1, 32, 4, 1},  // float samples taken as they stand, as PCM of the same width
        {0xFFFE, 2, 16, 4, 0xFFFE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        WavFile file;
        file.chunks.push_back(WavFormatChunk(
            WavFormatBytes(c.tag, c.channels, 22050, c.blockAlign, c.bits, {}, c.tag == 0xFFFE)));
        file.chunks.push_back(WavDataChunk(Ramp(64)));
        std::string path = TestFilePath("variant.wav");
        ASSERT_TRUE(WriteWav(path, file));
        WaveData wave;
        ASSERT_EQ(wave.LoadFile(path), 1);
        EXPECT_EQ(wave.format.formatTag, 1);
        EXPECT_EQ(wave.format.blockAlign, c.blockAlign);
        EXPECT_EQ(wave.format.averageBytesPerSecond, 22050u * c.blockAlign);
        EXPECT_EQ(wave.sourceFormat[0] | (wave.sourceFormat[1] << 8), c.keptSourceTag);
        EXPECT_EQ(wave.size, 64);
    }
}

TEST(WaveData, MissingFileFailsAndAReloadDropsTheOldSamples) {
    WaveData wave;
    std::string path = TestFilePath("first.wav");
    ASSERT_TRUE(WriteWav(path, WavPcm(1, 8000, 8, Ramp(10))));
    ASSERT_EQ(wave.LoadFile(path), 1);
    EXPECT_EQ(wave.LoadFile(TestFilePath("absent.wav")), 0);
    EXPECT_EQ(wave.size, 0);
    EXPECT_TRUE(wave.data.empty());
}
