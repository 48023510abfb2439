// The built-in ADPCM decoders give sample for sample what FFmpeg's decoders give, block by
// block, on files from an independent encoder and on arbitrary block bytes; and they refuse
// the format chunks they cannot decode exactly.

#include <gtest/gtest.h>
#include <sndfile.h>

#include <functional>
#include <random>

#include "platform/codec/Adpcm.h"
#include "tests/codec/AdpcmFixtures.h"
#include "tests/codec/FfmpegAdpcm.h"

namespace {

struct FileCase {
    const char* name;
    int subtype;
    int channels;
    int rate;
};

const FileCase FileCases[] = {
    {"IMA mono", SF_FORMAT_IMA_ADPCM, 1, 22050},
    {"IMA stereo", SF_FORMAT_IMA_ADPCM, 2, 44100},
    {"MS mono", SF_FORMAT_MS_ADPCM, 1, 44100},
    {"MS stereo", SF_FORMAT_MS_ADPCM, 2, 22050},
};

AdpcmWav WriteCase(const FileCase& c) {
    AdpcmWav wav;
    std::vector<std::int16_t> signal = LivelySignal(9001, c.channels, 7);
    EXPECT_TRUE(
        WriteAdpcmWav(ScratchPath("adpcm.wav"), c.subtype, c.channels, c.rate, signal, wav));
    return wav;
}

// Runs `check` on each file case: the file written by libsndfile, its format chunk read and
// FFmpeg's decoder opened on it. Stops at the first fatal failure.
void ForEachFile(
    const std::function<void(const AdpcmWav&, const AdpcmFormat&, FfmpegAdpcm&)>& check) {
    for (const FileCase& c : FileCases) {
        SCOPED_TRACE(c.name);
        AdpcmWav wav = WriteCase(c);
        AdpcmFormat format;
        ASSERT_TRUE(ReadAdpcmFormat(wav.format.data(), wav.format.size(), format));
        FfmpegAdpcm reference(wav.format.data(), wav.format.size());
        ASSERT_TRUE(reference.IsOpen());
        check(wav, format, reference);
        if (testing::Test::HasFatalFailure())
            return;
    }
}

// Decodes one block both ways and compares the outcome and every sample.
void ExpectSameBlock(const AdpcmFormat& format, FfmpegAdpcm& reference, const std::uint8_t* block,
                     std::size_t bytes) {
    std::vector<std::int16_t> expected;
    bool decodes = reference.Decode(block, bytes, expected);
    std::size_t room = AdpcmBlockFrames(format, bytes);
    std::vector<std::int16_t> actual(room * format.channels);
    std::size_t frames = DecodeAdpcmBlock(format, block, bytes, actual.data());
    ASSERT_LE(frames, room);
    actual.resize(frames * format.channels);
    if (!decodes) {
        EXPECT_EQ(frames, 0u);
        return;
    }
    ASSERT_EQ(actual, expected);
}

void Put16(std::vector<std::uint8_t>& bytes, std::size_t at, unsigned value) {
    bytes[at] = static_cast<std::uint8_t>(value);
    bytes[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

// A format chunk at 22050 Hz with its extra size and extra bytes.
std::vector<std::uint8_t> Chunk(std::uint16_t tag, std::uint16_t channels, std::uint16_t align,
                                std::uint16_t bits, const std::vector<std::uint8_t>& extra) {
    std::vector<std::uint8_t> chunk(18 + extra.size());
    Put16(chunk, 0, tag);
    Put16(chunk, 2, channels);
    Put16(chunk, 4, 22050);
    Put16(chunk, 12, align);
    Put16(chunk, 14, bits);
    Put16(chunk, 16, static_cast<unsigned>(extra.size()));
    for (std::size_t i = 0; i < extra.size(); ++i)
        chunk[18 + i] = extra[i];
    return chunk;
}

std::vector<std::uint8_t> WithRate(std::vector<std::uint8_t> chunk, std::uint32_t rate) {
    for (int i = 0; i < 4; ++i)
        chunk[4 + i] = static_cast<std::uint8_t>(rate >> (8 * i));
    return chunk;
}

// The extra bytes of a Microsoft ADPCM chunk: frames per block and the standard seven pairs.
std::vector<std::uint8_t> MsExtra(std::uint16_t pairs = 7) {
    const std::int16_t standard[7][2] = {{256, 0}, {512, -256}, {0, 0},     {192, 64},
                                         {240, 0}, {460, -208}, {392, -232}};
    std::vector<std::uint8_t> extra = {0xF4, 0x01, static_cast<std::uint8_t>(pairs), 0};
    for (std::uint16_t i = 0; i < pairs; ++i) {
        for (std::int16_t value : standard[i % 7]) {
            extra.push_back(static_cast<std::uint8_t>(value));
            extra.push_back(static_cast<std::uint8_t>(value >> 8));
        }
    }
    return extra;
}

}  // namespace

TEST(Adpcm, DecodesLibsndfileFilesAsFfmpegDoes) {
    ForEachFile([](const AdpcmWav& wav, const AdpcmFormat& format, FfmpegAdpcm& reference) {
        // The encoder states its frames per block at the start of the extra bytes.
        EXPECT_EQ(AdpcmFramesPerBlock(format), wav.format[18] | (wav.format[19] << 8));
        // libsndfile pads its last block: a cut leaves a short one, as in a file cut short.
        std::size_t end = wav.data.size() - format.blockAlign / 3;
        for (std::size_t at = 0; at < end; at += format.blockAlign) {
            std::size_t bytes = std::min<std::size_t>(format.blockAlign, end - at);
            ExpectSameBlock(format, reference, &wav.data[at], bytes);
            if (testing::Test::HasFatalFailure())
                return;
        }
    });
}

TEST(Adpcm, ShortBlocksGiveTheFramesFfmpegGives) {
    ForEachFile([](const AdpcmWav& wav, const AdpcmFormat& format, FfmpegAdpcm& reference) {
        for (std::size_t bytes = 0; bytes <= format.blockAlign; ++bytes) {
            SCOPED_TRACE(bytes);
            const std::uint8_t* block = wav.data.data() + format.blockAlign;
            // FFmpeg makes a stereo frame of 13 bytes, reading the last one past the block.
            if (format.formatTag == AdpcmTagMs && bytes < 7u * format.channels) {
                std::int16_t none[2];
                EXPECT_EQ(DecodeAdpcmBlock(format, block, bytes, none), 0u);
                continue;
            }
            ExpectSameBlock(format, reference, block, bytes);
            if (testing::Test::HasFatalFailure())
                return;
        }
    });
}

// Arbitrary codes and headers reach what an encoder never writes: clipping at every step,
// the largest deltas, damaged step indexes and predictors.
TEST(Adpcm, ArbitraryBlocksDecodeAsFfmpegDoes) {
    std::mt19937 random(11);
    for (std::uint16_t tag : {AdpcmTagIma, AdpcmTagMs}) {
        for (std::uint16_t channels : {1, 2}) {
            SCOPED_TRACE(tag);
            SCOPED_TRACE(channels);
            std::uint16_t align = 64 * channels;
            std::vector<std::uint8_t> chunk =
                Chunk(tag, channels, align, 4,
                      tag == AdpcmTagMs ? MsExtra() : std::vector<std::uint8_t>{});
            AdpcmFormat format;
            ASSERT_TRUE(ReadAdpcmFormat(chunk.data(), chunk.size(), format));
            FfmpegAdpcm reference(chunk.data(), chunk.size());
            ASSERT_TRUE(reference.IsOpen());
            std::vector<std::uint8_t> block(align);
            for (int round = 0; round < 4000; ++round) {
                for (std::uint8_t& byte : block)
                    byte = static_cast<std::uint8_t>(random());
                // Mostly valid headers, so that the codes get decoded.
                for (std::size_t c = 0; c < channels && round % 8 != 0; ++c) {
                    if (tag == AdpcmTagIma) {
                        block[4 * c + 2] = static_cast<std::uint8_t>(random() % 89);
                        block[4 * c + 3] = 0;
                    } else {
                        block[c] = static_cast<std::uint8_t>(random() % 7);
                    }
                }
                if (tag == AdpcmTagMs && round % 3 == 0)  // the codes after a large delta
                    block[channels + 1] = 0x7F;
                if (tag == AdpcmTagMs && round % 5 == 1) {
                    // Codes of -8 drive the delta to its limit, then +1 and -1 show it.
                    for (std::size_t c = 0; c < channels; ++c) {
                        block[c] = 0;
                        block[channels + 2 * c] = 0xFF;
                        block[channels + 2 * c + 1] = 0x7F;
                    }
                    for (std::size_t i = 7u * channels; i < align; ++i)
                        block[i] = i < 7u * channels + 8 ? 0x88 : 0x1F;
                }
                ExpectSameBlock(format, reference, block.data(), block.size());
                if (HasFatalFailure())
                    return;
            }
        }
    }
}

TEST(Adpcm, RefusesFormatsItCannotDecodeExactly) {
    std::vector<std::uint8_t> imaExtra = {0xF9, 0x01};
    std::vector<std::uint8_t> beyond = Chunk(AdpcmTagIma, 1, 256, 4, imaExtra);
    beyond.pop_back();
    std::vector<std::uint8_t> customTable = Chunk(AdpcmTagMs, 1, 256, 4, MsExtra());
    customTable[22] = 1;
    const struct {
        const char* name;
        std::vector<std::uint8_t> chunk;
    } cases[] = {
        {"PCM tag", Chunk(1, 1, 2, 16, {})},
        {"IMA 3 bits", Chunk(AdpcmTagIma, 1, 256, 3, imaExtra)},
        {"IMA 0 channels", Chunk(AdpcmTagIma, 0, 256, 4, imaExtra)},
        {"IMA 3 channels", Chunk(AdpcmTagIma, 3, 264, 4, imaExtra)},
        {"IMA block too small", Chunk(AdpcmTagIma, 2, 7, 4, imaExtra)},
        {"IMA block of part groups", Chunk(AdpcmTagIma, 2, 260, 4, imaExtra)},
        {"IMA block align 0", Chunk(AdpcmTagIma, 1, 0, 4, imaExtra)},
        {"IMA extra beyond the chunk", beyond},
        {"chunk shorter than 16", std::vector<std::uint8_t>(15)},
        {"MS without table", Chunk(AdpcmTagMs, 1, 256, 4, {})},
        {"MS with 6 pairs", Chunk(AdpcmTagMs, 1, 256, 4, MsExtra(6))},
        {"MS table cut short", Chunk(AdpcmTagMs, 1, 256, 4, {0xF4, 0x01, 7, 0, 0, 1})},
        {"MS other table", customTable},
        {"MS 3 channels", Chunk(AdpcmTagMs, 3, 256, 4, MsExtra())},
        {"MS block too small", Chunk(AdpcmTagMs, 2, 13, 4, MsExtra())},
        {"MS block align 0", Chunk(AdpcmTagMs, 1, 0, 4, MsExtra())},
        {"MS 8 bits", Chunk(AdpcmTagMs, 1, 256, 8, MsExtra())},
        {"IMA at no rate", WithRate(Chunk(AdpcmTagIma, 1, 256, 4, imaExtra), 0)},
        {"IMA above the highest rate",
         WithRate(Chunk(AdpcmTagIma, 1, 256, 4, imaExtra), WaveMaxSamplesPerSecond + 1)},
        {"MS above the highest rate",
         WithRate(Chunk(AdpcmTagMs, 1, 256, 4, MsExtra()), WaveMaxSamplesPerSecond + 1)},
    };
    for (const auto& c : cases) {
        AdpcmFormat format;
        EXPECT_FALSE(ReadAdpcmFormat(c.chunk.data(), c.chunk.size(), format)) << c.name;
    }
    AdpcmFormat format;
    std::vector<std::uint8_t> plainIma = Chunk(AdpcmTagIma, 2, 16, 4, {});
    EXPECT_TRUE(ReadAdpcmFormat(plainIma.data(), 16, format));
    std::vector<std::uint8_t> longTable = Chunk(AdpcmTagMs, 1, 7, 4, MsExtra(9));
    EXPECT_TRUE(ReadAdpcmFormat(longTable.data(), longTable.size(), format));
}
