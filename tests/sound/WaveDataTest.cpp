// The WAV reader on PCM files written by the data kit: the header and chunk rules, and damaged
// files that must be refused or read no further than they go.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>

#include "sound/WaveData.h"
#include "tests/sound/SoundFixtures.h"
#include "tools/datakit/WavWriter.h"

namespace {

// The step of 7 is odd, so the values (3, 10, 17, 24, ...) run through all 256 bytes before they
// repeat. Samples that come back shifted, or with a piece missing, therefore differ from the
// source, which a constant fill would hide.
std::vector<std::uint8_t> Ramp(std::size_t count) {
    std::vector<std::uint8_t> bytes(count);
    for (std::size_t i = 0; i < count; ++i)
        bytes[i] = static_cast<std::uint8_t>(i * 7 + 3);
    return bytes;
}

// The chunk after this one starts at an odd offset, right behind the 'x'. A reader that skips a
// pad byte after each odd length would land one byte into the next chunk's code.
WavChunk ListChunk() {
    return WavChunk{"LIST", {'I', 'N', 'F', 'O', 'x'}, std::nullopt};  // odd length, no pad
}

// The same chunk as a standard RIFF writer makes it: the odd length, then a pad byte.
WavChunk PaddedListChunk() {
    // Six bytes are stored but the stated length is 5, so the zero lies outside the chunk as its
    // header describes it. The next chunk starts one byte later than the length alone tells.
    return WavChunk{"LIST", {'I', 'N', 'F', 'O', 'x', 0}, 5};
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
    // 44100 frames of 4 bytes each: 2 channels of 2 bytes.
    EXPECT_EQ(wave.format.averageBytesPerSecond, 176400u);
    EXPECT_EQ(wave.format.blockAlign, 4);
    EXPECT_EQ(wave.format.bitsPerSample, 16);
    EXPECT_EQ(wave.format.extraSize, 0);
    EXPECT_EQ(wave.size, 4000);
    EXPECT_EQ(wave.data, samples);
    // The 16-byte chunk is kept zero-filled to 18 bytes.
    EXPECT_EQ(wave.sourceFormat.size(), 18u);
    // Free must empty the samples, their size and the kept source format together, so that no part
    // still describes the file that is gone.
    EXPECT_EQ(wave.Free(), 1);
    EXPECT_EQ(wave.size, 0);
    EXPECT_TRUE(wave.data.empty());
    EXPECT_TRUE(wave.sourceFormat.empty());
}

// One edit of a good two-chunk file and the result expected of it. In `change`, chunks[0] is the
// format chunk and chunks[1] the data chunk until something is inserted, so edits by index depend
// on the order of the statements.
struct LayoutCase {
    const char* name;
    std::function<void(WavFile&)> change;
    int loads;
    std::int32_t size;  // bytes of samples when it loads
};

// The 600 bytes are 150 frames of 4 bytes, which is the count the "fact" chunks below state. An
// unpadded and a padded odd chunk look alike up to their end, so the reader has to judge from what
// follows which of the two it has; several cases each take away one of the clues.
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
             // Both inserts go to the same place, so the later one ends up in front: format, fact,
             // LIST, data.
             f.chunks.insert(f.chunks.begin() + 1, ListChunk());
             f.chunks.insert(f.chunks.begin() + 1, WavFactChunk(150));
         },
         1, 600},
        {"padded odd LIST after the format chunk",
         [](WavFile& f) { f.chunks.insert(f.chunks.begin() + 1, PaddedListChunk()); }, 1, 600},
        {"fact, then a padded odd LIST, then an unpadded one",
         [](WavFile& f) {
             // Inserted in reverse: the file reads format, fact, padded LIST, unpadded LIST, data.
             // The choice about the pad must be made anew for each chunk, not once for the file.
             f.chunks.insert(f.chunks.begin() + 1, ListChunk());
             f.chunks.insert(f.chunks.begin() + 1, PaddedListChunk());
             f.chunks.insert(f.chunks.begin() + 1, WavFactChunk(150));
         },
         1, 600},
        {"a pad byte that is not zero",
         [](WavFile& f) {
             WavChunk odd = PaddedListChunk();
             // Read without the pad, the length is made of the 'a' of "data" and the first three
             // bytes of 600: 61 58 02 00, or 153697.
             odd.bytes.back() = 'Z';  // "Zdat" is printable, but its length runs past the end
             f.chunks.insert(f.chunks.begin() + 1, odd);
         },
         1, 600},
        {"an unpadded odd LIST, then a data chunk longer than the file",
         [](WavFile& f) {
             f.chunks.insert(f.chunks.begin() + 1, ListChunk());
             // back() is still the data chunk, as the insert went in front of it. Read one byte
             // too late, the code would be "ata" and 0xF0 with a length of 0x03FFFFFF, also past
             // the end. The 600 bytes expected mean the place where "data" really stands must win.
             f.chunks.back().statedLength = 0xFFFFFFF0;  // neither reading is plausible
         },
         1, 600},
        {"a padded odd LIST, then an empty chunk",
         [](WavFile& f) {
             // Read without the pad, "\0jun" has a length the file holds, but no printable code.
             f.chunks.insert(f.chunks.begin() + 1, WavChunk{"junk", {}, std::nullopt});
             // Goes in front of the empty chunk inserted above. The misread length would be 'k'
             // and three zeros, 107, which the 600 bytes of samples behind it can hold, so the
             // length alone does not rule that reading out.
             f.chunks.insert(f.chunks.begin() + 1, PaddedListChunk());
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
             // Bytes 4 to 7 of the format chunk are the sample rate; the byte rate after them
             // keeps its value, so the refusal must come from the rate itself.
             for (int i = 4; i < 8; ++i)
                 f.chunks[0].bytes[i] = 0;
         },
         0, 0},
        {"format chunk longer than the file",
         [](WavFile& f) {
             // With the data chunk gone the format chunk is the last one, and its stated length
             // can only run past the end of the file.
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
        // Built anew for each case, so that one case's edit does not reach the next.
        WavFile file = WavPcm(2, 44100, 16, samples);
        c.change(file);
        std::string path = TestFilePath("layout.wav");
        ASSERT_TRUE(WriteWav(path, file));
        WaveData wave;
        EXPECT_EQ(wave.LoadFile(path), c.loads);
        if (c.loads) {
            EXPECT_EQ(wave.size, c.size);
            // Must hold before the comparison below, which takes its length from wave.data and
            // would read past the 600 source bytes if more came back. In the 100-byte case it
            // compares the first 100 only.
            ASSERT_EQ(wave.data.size(), static_cast<std::size_t>(c.size));
            EXPECT_TRUE(std::equal(wave.data.begin(), wave.data.end(), samples.begin()));
        }
    }
}

// Samples of 8 and 16 bits pass through without a change of width, so the 64 bytes stay 64. The
// extensible case has no extra bytes and so names no sub-format; it must still load as PCM.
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
        {0xFFFE, 2, 16, 4, 0xFFFE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        WavFile file;
        file.chunks.push_back(WavFormatChunk(
            WavFormatBytes(c.tag, c.channels, 22050, c.blockAlign, c.bits, {}, c.tag == 0xFFFE)));
        // 64 bytes are whole frames at a block size of 1, 2 or 4, so no part frame is cut off.
        file.chunks.push_back(WavDataChunk(Ramp(64)));
        std::string path = TestFilePath("variant.wav");
        ASSERT_TRUE(WriteWav(path, file));
        WaveData wave;
        ASSERT_EQ(wave.LoadFile(path), 1);
        EXPECT_EQ(wave.format.formatTag, 1);
        EXPECT_EQ(wave.format.blockAlign, c.blockAlign);
        EXPECT_EQ(wave.format.averageBytesPerSecond, 22050u * c.blockAlign);
        // The two formats differ on purpose: `format` describes the samples handed out and says 1,
        // while the source format keeps the extensible tag, low byte first.
        EXPECT_EQ(wave.sourceFormat[0] | (wave.sourceFormat[1] << 8), c.keptSourceTag);
        EXPECT_EQ(wave.size, 64);
    }
}

namespace {

// Appends the lowest `bytes` bytes of the value's own representation, low byte first: 0x123456 in
// 3 bytes gives 56 34 12, and -1 gives FF FF FF. Floats go in bit for bit. Value may be at most 8
// bytes wide, and the copy into `bits` counts on a little-endian machine.
template <typename Value>
void PutLe(std::vector<std::uint8_t>& out, Value value, int bytes) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof value);
    for (int k = 0; k < bytes; ++k)
        out.push_back(static_cast<std::uint8_t>(bits >> (8 * k)));
}

// The extra bytes of an extensible format chunk: valid bits, channel mask, sub-format (the
// format tag in front of the base identifier, or of another one when not `known`).
std::vector<std::uint8_t> Extensible(std::uint16_t bits, std::uint16_t subFormatTag, bool known) {
    // The result is 22 bytes long: 2 + 4 + 2 + 14.
    std::vector<std::uint8_t> extra;
    PutLe(extra, bits, 2);
    PutLe(extra, 3u, 4);  // front left and right
    PutLe(extra, subFormatTag, 2);
    std::uint8_t base[14] = {0, 0, 0, 0, 0x10, 0, 0x80, 0, 0, 0xAA, 0, 0x38, 0x9B, 0x71};
    if (!known)
        base[13] ^= 0x40;
    extra.insert(extra.end(), base, base + 14);
    return extra;
}

}  // namespace

TEST(WaveData, WideAndFloatSamplesBecome16BitPcm) {
    const double nan = std::nan("");
    // Scaled by 32767 after clamping to -1..1: 0.5 gives 16383.5, rounded to 16384; -1.0 gives
    // -32767, not -32768; 2.0 and -3.0 end at the limits, and a NaN becomes silence.
    const std::vector<double> floats = {0.0, 0.5, -0.5, 1.0, -1.0, 2.0, -3.0, nan};
    const std::vector<std::int16_t> fromFloats = {0,      16384, -16384, 32767,
                                                  -32767, 32767, -32767, 0};
    // 24-bit values, of which the top 16 bits are kept: 0x123456 becomes 0x1234, 0x10 becomes 0,
    // and -1 stays -1 because the shift rounds down. For 32-bit files they are multiplied by 256,
    // which still fits at both ends, so one list of results serves both widths.
    const std::vector<std::int32_t> integers = {0, 0x123456, -1, -0x800000, 0x7FFFFF, 0x10, 0, 1};
    const std::vector<std::int16_t> fromIntegers = {0, 0x1234, -1, -0x8000, 0x7FFF, 0, 0, 0};
    struct Case {
        const char* name;
        std::uint16_t tag;
        std::uint16_t bits;
        std::uint16_t subFormat;  // for the extensible tag
        std::uint16_t keptSourceTag;
        bool knownSubFormat = true;
    } cases[] = {
        {"32-bit float", 3, 32, 0, 1},
        {"64-bit float", 3, 64, 0, 1},
        {"extensible 32-bit float", 0xFFFE, 32, 3, 0xFFFE},
        {"24-bit integer", 1, 24, 0, 1},
        {"32-bit integer", 1, 32, 0, 1},
        {"extensible 24-bit integer", 0xFFFE, 24, 1, 0xFFFE},
        // The float tag in front of another identifier is no float sub-format.
        {"extensible 32-bit, foreign sub-format", 0xFFFE, 32, 3, 0xFFFE, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The foreign sub-format case has tag 3 but is written and checked as integers, so a
        // reader that looks at the tag without the identifier behind it gets wrong samples.
        bool isFloat = c.tag == 3 || (c.subFormat == 3 && c.knownSubFormat);
        int width = c.bits / 8;
        std::vector<std::uint8_t> bytes;
        for (std::size_t i = 0; i < floats.size(); ++i) {
            if (isFloat && width == 4)
                PutLe(bytes, static_cast<float>(floats[i]), 4);
            else if (isFloat)
                PutLe(bytes, floats[i], 8);
            else
                PutLe(bytes, integers[i] * (width == 4 ? 256 : 1), width);
        }
        // A part frame at the end (the first channel's sample and a byte) is dropped.
        bytes.insert(bytes.end(), static_cast<std::size_t>(width) + 1, 0x55);
        std::vector<std::uint8_t> extra = c.tag == 0xFFFE
                                              ? Extensible(c.bits, c.subFormat, c.knownSubFormat)
                                              : std::vector<std::uint8_t>{};
        WavFile file;
        file.chunks.push_back(WavFormatChunk(WavFormatBytes(
            c.tag, 2, 48000, static_cast<std::uint16_t>(2 * width), c.bits, extra, true)));
        file.chunks.push_back(WavDataChunk(bytes));
        std::string path = TestFilePath("wide.wav");
        ASSERT_TRUE(WriteWav(path, file));
        WaveData wave;
        ASSERT_EQ(wave.LoadFile(path), 1);
        EXPECT_EQ(wave.format.formatTag, 1);
        EXPECT_EQ(wave.format.channels, 2);
        EXPECT_EQ(wave.format.bitsPerSample, 16);
        EXPECT_EQ(wave.format.blockAlign, 4);
        EXPECT_EQ(wave.format.averageBytesPerSecond, 192000u);
        EXPECT_EQ(wave.sourceFormat[0] | (wave.sourceFormat[1] << 8), c.keptSourceTag);
        // Eight samples on two channels are 4 frames, and each takes 4 bytes at 16 bits whatever
        // the source width. At 24 bits the chunk holds 24 + 4 = 28 bytes: four whole frames of 6,
        // and 4 bytes left over.
        EXPECT_EQ(wave.size, 16);
        EXPECT_EQ(AsSamples16(wave.data), isFloat ? fromFloats : fromIntegers);
    }
}

// The same object is used for both loads: the failed one must leave it empty, not still holding
// the 10 bytes of the first file.
TEST(WaveData, MissingFileFailsAndAReloadDropsTheOldSamples) {
    WaveData wave;
    std::string path = TestFilePath("first.wav");
    ASSERT_TRUE(WriteWav(path, WavPcm(1, 8000, 8, Ramp(10))));
    ASSERT_EQ(wave.LoadFile(path), 1);
    EXPECT_EQ(wave.LoadFile(TestFilePath("absent.wav")), 0);
    EXPECT_EQ(wave.size, 0);
    EXPECT_TRUE(wave.data.empty());
}
