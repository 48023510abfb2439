// Compressed WAV files made by independent encoders (libsndfile, LAME), decoded through the
// codec layer and compared with the signal they were made from.

#include <gtest/gtest.h>
#include <sndfile.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "sound/WaveData.h"
#include "tests/sound/AudioProcess.h"
#include "tests/sound/SoundFixtures.h"
#include "tests/sound/WaveChunks.h"
#include "tools/datakit/WavWriter.h"

namespace {

struct CodecCase {
    const char* name;
    int subtype;  // libsndfile's; 0 for the LAME fixture
    std::uint16_t tag;
    int channels;
    int rate;
    double minCorrelation;
};

const CodecCase Cases[] = {
    {"IMA ADPCM", SF_FORMAT_IMA_ADPCM, 0x11, 2, 44100, 0.98},
    {"MS ADPCM", SF_FORMAT_MS_ADPCM, 0x02, 2, 22050, 0.98},
    {"GSM 6.10", SF_FORMAT_GSM610, 0x31, 1, 8000, 0.8},
    {"A-law", SF_FORMAT_ALAW, 0x06, 2, 11025, 0.999},
    {"mu-law", SF_FORMAT_ULAW, 0x07, 1, 16000, 0.999},
    {"MPEG layer 3", 0, 0x55, 2, 44100, 0.95},
};

bool WriteCase(const CodecCase& c, const std::string& path,
               const std::vector<std::int16_t>& source) {
    if (c.subtype == 0)
        return WriteMp3Wav(path, source, c.channels, c.rate);
    return WriteSndfile(path, source, c.channels, c.rate, SF_FORMAT_WAV | c.subtype);
}

std::vector<std::uint8_t> ReadAll(const std::string& path) {
    std::vector<std::uint8_t> bytes;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return bytes;
    int c;
    while ((c = std::fgetc(file)) != EOF)
        bytes.push_back(static_cast<std::uint8_t>(c));
    std::fclose(file);
    return bytes;
}

// The samples one block holds: ADPCM states it, an MPEG stream's padding and delay stay within
// two frames of 1152, the other codecs here work sample by sample or in 160-sample blocks.
long FramesPerBlock(const WaveData& wave) {
    std::uint16_t tag = wave.sourceTag;
    if ((tag == 0x02 || tag == 0x11) && wave.sourceFormat.size() >= 20) {
        return wave.sourceFormat[18] | (wave.sourceFormat[19] << 8);
    }
    return tag == 0x55 ? 2304 : 320;
}

}  // namespace

TEST(WaveCodec, DecodesWhatIndependentEncodersWrote) {
    for (const CodecCase& c : Cases) {
        SCOPED_TRACE(c.name);
        if (c.subtype == 0 && !HaveMp3Encoder()) {
            std::printf("no MPEG layer 3 fixture: libmp3lame-dev is not installed\n");
            continue;
        }
        std::vector<std::int16_t> source = Sweep(1.5, c.rate, c.channels);
        std::string path = TestFilePath("coded.wav");
        ASSERT_TRUE(WriteCase(c, path, source));
        WaveData wave;
        ASSERT_EQ(wave.LoadFile(path), 1);
        EXPECT_EQ(wave.sourceTag, c.tag);
        EXPECT_NE(wave.codec, nullptr);
        EXPECT_EQ(wave.format.formatTag, 1);
        EXPECT_EQ(wave.format.channels, c.channels);
        EXPECT_EQ(wave.format.samplesPerSecond, static_cast<std::uint32_t>(c.rate));
        EXPECT_EQ(wave.format.bitsPerSample, 16);
        EXPECT_EQ(wave.format.blockAlign, 2 * c.channels);
        ASSERT_EQ(wave.size, static_cast<std::int32_t>(wave.data.size()));

        std::vector<std::int16_t> decoded = AsSamples16(wave.data);
        long sourceFrames = static_cast<long>(source.size()) / c.channels;
        long decodedFrames = static_cast<long>(decoded.size()) / c.channels;
        EXPECT_LE(std::labs(decodedFrames - sourceFrames), FramesPerBlock(wave)) << decodedFrames;
        EXPECT_GE(BestCorrelation(source, decoded, c.channels, 2400), c.minCorrelation);
    }
}

TEST(WaveCodec, LongAdpcmFilesDecodeTheSameOnOneThreadOrSeveral) {
    for (int subtype : {SF_FORMAT_IMA_ADPCM, SF_FORMAT_MS_ADPCM}) {
        SCOPED_TRACE(subtype);
        // Long enough to be cut into runs, with a part block at the end.
        std::vector<std::int16_t> source = Sweep(7.3, 44100, 2);
        std::string path = TestFilePath("long.wav");
        ASSERT_TRUE(WriteSndfile(path, source, 2, 44100, SF_FORMAT_WAV | subtype));
        std::vector<std::vector<std::uint8_t>> decoded;
        for (unsigned threads : {1u, 2u, 3u, 4u}) {
            WaveData::SetDecodeThreads(threads);
            WaveData wave;
            ASSERT_EQ(wave.LoadFile(path), 1);
            ASSERT_EQ(wave.size, static_cast<std::int32_t>(wave.data.size()));
            decoded.push_back(wave.data);
        }
        WaveData::SetDecodeThreads(0);
        ASSERT_GT(decoded[0].size(), 1000000u);
        for (std::size_t i = 1; i < decoded.size(); ++i)
            EXPECT_TRUE(decoded[i] == decoded[0]) << i;
    }
}

TEST(WaveCodec, DamagedAdpcmBlocksAreDroppedAlikeOnOneThreadOrSeveral) {
    std::vector<std::int16_t> source = Sweep(7.3, 44100, 2);
    std::string path = TestFilePath("damaged.wav");
    ASSERT_TRUE(WriteSndfile(path, source, 2, 44100, SF_FORMAT_WAV | SF_FORMAT_IMA_ADPCM));
    WaveData::SetDecodeThreads(1);
    WaveData whole;
    ASSERT_EQ(whole.LoadFile(path), 1);
    std::vector<std::uint8_t> file = ReadAll(path);
    std::uint32_t fmtSize = 0, dataSize = 0;
    std::size_t fmt = FindChunk(file, "fmt ", fmtSize);
    std::size_t data = FindChunk(file, "data", dataSize);
    ASSERT_TRUE(fmt && data);
    std::size_t blockAlign = ReadLe16(&file[fmt + 12]);
    // A step index past the table in the first channel's header of one block in the middle.
    std::size_t damaged = dataSize / blockAlign / 2;
    file[data + damaged * blockAlign + 2] = 200;
    std::FILE* out = std::fopen(path.c_str(), "wb");
    ASSERT_TRUE(out);
    std::fwrite(file.data(), 1, file.size(), out);
    std::fclose(out);
    std::vector<std::vector<std::uint8_t>> decoded;
    for (unsigned threads : {1u, 4u}) {
        WaveData::SetDecodeThreads(threads);
        WaveData wave;
        ASSERT_EQ(wave.LoadFile(path), 1);
        decoded.push_back(wave.data);
    }
    WaveData::SetDecodeThreads(0);
    EXPECT_TRUE(decoded[0] == decoded[1]);
    // One block's samples fewer, the rest as before it and after it.
    std::size_t blockBytes = whole.data.size() - decoded[0].size();
    ASSERT_GT(blockBytes, 0u);
    std::size_t cut = damaged * blockBytes;
    EXPECT_TRUE(std::equal(decoded[0].begin(), decoded[0].begin() + cut, whole.data.begin()));
    EXPECT_TRUE(std::equal(decoded[0].begin() + cut, decoded[0].end(),
                           whole.data.begin() + cut + blockBytes));
}

// Whether a library of that name is mapped into this process.
bool Mapped(const char* library) {
    std::vector<std::uint8_t> maps = ReadAll("/proc/self/maps");
    return std::string(maps.begin(), maps.end()).find(library) != std::string::npos;
}

TEST(WaveCodec, AdpcmNeedsNoFfmpegAndOtherCodecsOpenIt) {
    // In a process of its own, so that no earlier test has opened FFmpeg.
    RunWithNullOutput([] {
        std::vector<std::int16_t> source = Tone(440, 0.5, 22050, 1);
        std::string path = TestFilePath("lazy.wav");
        for (int subtype : {SF_FORMAT_IMA_ADPCM, SF_FORMAT_MS_ADPCM}) {
            ASSERT_TRUE(WriteSndfile(path, source, 1, 22050, SF_FORMAT_WAV | subtype));
            WaveData wave;
            EXPECT_EQ(wave.LoadFile(path), 1);
        }
        EXPECT_FALSE(Mapped("libavcodec"));
        ASSERT_TRUE(WriteSndfile(path, source, 1, 22050, SF_FORMAT_WAV | SF_FORMAT_GSM610));
        WaveData wave;
        EXPECT_EQ(wave.LoadFile(path), 1);
        EXPECT_GT(wave.size, 0);
        EXPECT_TRUE(Mapped("libavcodec"));
    });
}

// The samples a file may give are bounded before they are made: one byte short gives none (as
// when memory runs out), and a bound the file fits gives them all, on every codec path.
TEST(WaveCodec, SamplesPastTheBoundAreNeverMade) {
    for (const CodecCase& c : Cases) {
        SCOPED_TRACE(c.name);
        if (c.subtype == 0 && !HaveMp3Encoder())
            continue;
        std::string path = TestFilePath("bounded.wav");
        ASSERT_TRUE(WriteCase(c, path, Sweep(0.5, c.rate, c.channels)));
        WaveData whole;
        ASSERT_EQ(whole.LoadFile(path), 1);
        auto size = static_cast<std::uint32_t>(whole.size);
        WaveData bounded;
        EXPECT_EQ(bounded.LoadFile(path, size - 1), 1);
        EXPECT_EQ(bounded.size, 0);
        EXPECT_TRUE(bounded.data.empty());
        // Room is asked for a block ahead of what is kept: the decoders pad the last block,
        // which the "fact" count then trims.
        auto ahead = static_cast<std::uint32_t>(FramesPerBlock(whole) * whole.format.blockAlign);
        ASSERT_EQ(bounded.LoadFile(path, size + ahead), 1);
        EXPECT_EQ(bounded.data, whole.data);
    }
    // PCM past the bound is refused whole.
    std::string pcm = TestFilePath("pcm.wav");
    ASSERT_TRUE(WriteWav(pcm, WavPcm(1, 8000, 16, std::vector<std::uint8_t>(1000, 0))));
    WaveData wave;
    EXPECT_EQ(wave.LoadFile(pcm, 999), 0);
    EXPECT_EQ(wave.LoadFile(pcm, 1000), 1);
}

// No output plays a rate above 384 kHz, and converting to one would make samples without end:
// such files, and rate 0, are refused on the PCM path, the built-in decoders and FFmpeg's.
TEST(WaveCodec, RatesNoOutputPlaysAreRefused) {
    std::vector<std::int16_t> tone = Tone(440, 0.1, 8000, 1);
    struct Kind {
        const char* name;
        int subtype;  // libsndfile's
    } kinds[] = {
        {"PCM", SF_FORMAT_PCM_16}, {"IMA ADPCM", SF_FORMAT_IMA_ADPCM}, {"A-law", SF_FORMAT_ALAW}};
    for (const Kind& kind : kinds) {
        std::string path = TestFilePath("rate.wav");
        ASSERT_TRUE(WriteSndfile(path, tone, 1, 8000, SF_FORMAT_WAV | kind.subtype));
        std::vector<std::uint8_t> bytes = ReadAll(path);
        ASSERT_EQ(std::string(bytes.begin() + 12, bytes.begin() + 16), "fmt ");
        for (std::uint32_t rate : {0u, 384000u, 384001u, 256000000u}) {
            SCOPED_TRACE(std::string(kind.name) + " at " + std::to_string(rate));
            for (int i = 0; i < 4; ++i)
                bytes[24 + i] = static_cast<std::uint8_t>(rate >> (8 * i));
            std::FILE* out = std::fopen(path.c_str(), "wb");
            ASSERT_NE(out, nullptr);
            std::fwrite(bytes.data(), 1, bytes.size(), out);
            std::fclose(out);
            WaveData wave;
            EXPECT_EQ(wave.LoadFile(path), rate == 384000u ? 1 : 0);
        }
    }
}

TEST(WaveCodec, DataChunkLongerThanTheFileDecodesWhatIsThere) {
    std::vector<std::int16_t> source = Sweep(1.0, 22050, 1);
    std::string path = TestFilePath("ima.wav");
    ASSERT_TRUE(WriteSndfile(path, source, 1, 22050, SF_FORMAT_WAV | SF_FORMAT_IMA_ADPCM));
    WaveData whole;
    ASSERT_EQ(whole.LoadFile(path), 1);

    // Cut the file in the middle of its data; the header still claims the whole chunk.
    std::vector<std::uint8_t> bytes = ReadAll(path);
    std::string cut = TestFilePath("cut.wav");
    std::FILE* out = std::fopen(cut.c_str(), "wb");
    ASSERT_NE(out, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size() / 2, out);
    std::fclose(out);
    WaveData part;
    ASSERT_EQ(part.LoadFile(cut), 1);
    EXPECT_GT(part.size, whole.size / 3);
    EXPECT_LT(part.size, whole.size * 2 / 3);
    EXPECT_TRUE(std::equal(part.data.begin(), part.data.end(), whole.data.begin()));
}

TEST(WaveCodec, FormatChunkWithoutExtraSizeStillDecodes) {
    // A-law needs no set-up bytes, so a bare 16-byte chunk is complete.
    std::vector<std::uint8_t> samples = {0xD5, 0x55, 0xA5, 0x25, 0xD5, 0x55};
    WavFile file;
    file.chunks.push_back(WavFormatChunk(WavFormatBytes(0x06, 1, 8000, 1, 8)));
    file.chunks.push_back(WavDataChunk(samples));
    std::string path = TestFilePath("alaw.wav");
    ASSERT_TRUE(WriteWav(path, file));
    WaveData wave;
    ASSERT_EQ(wave.LoadFile(path), 1);
    EXPECT_EQ(wave.size, 12);
}
