// The built-in drivers through the codec layer's stream: fed in arbitrary pieces, as a
// conversion in source chunks feeds it, a stream gives the same samples as one call into a
// buffer of the size it states.

#include <gtest/gtest.h>
#include <sndfile.h>

#include "platform/codec/AudioCodec.h"
#include "tests/codec/AdpcmFixtures.h"

namespace {

// Carries the wanted format tag into the enumeration and the matching driver out of it. A null
// driver afterwards means that no driver offered the tag.
struct Found {
    std::uint16_t tag = 0;
    CodecDriverId driver = nullptr;
};

// Compares only the driver's first format tag (index 0) with the wanted one; a driver that fails
// to open is passed over. The result turns false once a match is stored.
bool TakeDriver(CodecDriverId driver, void* instance, std::uint32_t) {
    auto* found = static_cast<Found*>(instance);
    CodecDriverHandle handle;
    std::uint16_t tag = 0;
    if (CodecDriverOpen(driver, handle) && CodecFormatTagDetails(handle, 0, tag) &&
        tag == found->tag) {
        found->driver = driver;
    }
    return found->driver == nullptr;
}

}  // namespace

TEST(CodecStream, BuiltInStreamsGiveTheSameSamplesInPiecesAsInOneCall) {
    for (int subtype : {SF_FORMAT_IMA_ADPCM, SF_FORMAT_MS_ADPCM}) {
        SCOPED_TRACE(subtype);
        AdpcmWav wav;
        ASSERT_TRUE(WriteAdpcmWav(ScratchPath("stream.wav"), subtype, 2, 22050,
                                  LivelySignal(30000, 2, 7), wav));
        // A file cut short in its last block.
        wav.data.resize(wav.data.size() - 100);
        Found found{static_cast<std::uint16_t>(subtype == SF_FORMAT_IMA_ADPCM ? 0x11 : 0x02)};
        ASSERT_TRUE(CodecDriverEnum(&TakeDriver, &found));
        ASSERT_NE(found.driver, nullptr);
        CodecDriverHandle handle;
        ASSERT_TRUE(CodecDriverOpen(found.driver, handle));
        // Only the tag is chosen here; the suggestion is given the source format to complete the
        // rest, and the streams below share the result.
        WaveFormat pcm;
        pcm.formatTag = WaveFormatPcm;
        ASSERT_TRUE(CodecFormatSuggest(handle, wav.format.data(), wav.format.size(), pcm));

        CodecStream whole;
        ASSERT_TRUE(whole.Open(handle, wav.format.data(), wav.format.size(), pcm));
        ASSERT_TRUE(whole.SizeIsExact());
        std::uint32_t room = 0;
        ASSERT_TRUE(whole.Size(static_cast<std::uint32_t>(wav.data.size()), room));
        std::vector<std::uint8_t> once(room);
        std::size_t written = 0;
        ASSERT_TRUE(whole.ConvertInto(wav.data.data(), wav.data.size(), true, once.data(),
                                      once.size(), written));
        // The stated size must be met exactly, even though the data ends inside a block.
        EXPECT_EQ(written, once.size());
        // Too little room is refused rather than overrun.
        CodecStream tight;
        // A fresh stream, because the first has already been given its last input.
        ASSERT_TRUE(tight.Open(handle, wav.format.data(), wav.format.size(), pcm));
        std::vector<std::uint8_t> small(room / 2);
        EXPECT_FALSE(tight.ConvertInto(wav.data.data(), wav.data.size(), true, small.data(),
                                       small.size(), written));

        // One byte can't hold a whole block, so the stream has to keep incomplete input between
        // calls.
        for (std::size_t piece : {std::size_t{1}, std::size_t{333}, std::size_t{4096}}) {
            SCOPED_TRACE(piece);
            CodecStream stream;
            ASSERT_TRUE(stream.Open(handle, wav.format.data(), wav.format.size(), pcm));
            std::vector<std::uint8_t> joined, out;
            for (std::size_t at = 0; at < wav.data.size(); at += piece) {
                std::size_t count = std::min(piece, wav.data.size() - at);
                // Only the piece that reaches the end is marked last: 1000 bytes in pieces of 333
                // start at 0, 333, 666 and 999, and the final single byte carries the mark.
                bool last = at + count == wav.data.size();
                ASSERT_TRUE(stream.Convert(wav.data.data() + at, count, last, out));
                // Each call's output is appended, so `out` must hold that call's samples alone.
                joined.insert(joined.end(), out.begin(), out.end());
            }
            EXPECT_TRUE(joined == once);
        }
    }
}

// A format stating a rate no output plays is refused by every driver that takes its tag: the
// ones FFmpeg serves as well as the built-in ones, whose own reading of the format checks again.
TEST(CodecStream, NoDriverTakesARateNoOutputPlays) {
    struct Taking {
        std::vector<std::pair<CodecDriverId, std::uint16_t>> drivers;
    } taking;
    auto collect = [](CodecDriverId driver, void* instance, std::uint32_t) {
        CodecDriverHandle handle;
        std::uint16_t tag = 0;
        // The built-in ADPCM drivers need a table the chunk below lacks; their reader has its
        // own cases.
        if (CodecDriverOpen(driver, handle) && CodecFormatTagDetails(handle, 0, tag) &&
            tag != 0x02 && tag != 0x11) {
            static_cast<Taking*>(instance)->drivers.push_back({driver, tag});
        }
        return static_cast<Taking*>(instance)->drivers.size() < 5;
    };
    ASSERT_TRUE(CodecDriverEnum(collect, &taking));
    if (taking.drivers.empty())
        GTEST_SKIP() << "no FFmpeg decoders";
    for (const auto& [driver, tag] : taking.drivers) {
        for (std::uint32_t rate :
             {44100u, WaveMaxSamplesPerSecond, WaveMaxSamplesPerSecond + 1, 0u, 0xFFFFFFFFu}) {
            std::vector<std::uint8_t> chunk(18, 0);
            chunk[0] = static_cast<std::uint8_t>(tag);
            chunk[1] = static_cast<std::uint8_t>(tag >> 8);
            chunk[2] = 1;
            for (int i = 0; i < 4; ++i)
                chunk[4 + i] = static_cast<std::uint8_t>(rate >> (8 * i));
            chunk[12] = 1;
            CodecDriverHandle handle;
            ASSERT_TRUE(CodecDriverOpen(driver, handle));
            WaveFormat pcm;
            pcm.formatTag = WaveFormatPcm;
            bool plays = rate != 0 && rate <= WaveMaxSamplesPerSecond;
            EXPECT_EQ(CodecFormatSuggest(handle, chunk.data(), chunk.size(), pcm), plays)
                << "tag " << tag << " at " << rate;
        }
    }
}

// A stream bounded below what the file gives fails before it passes the bound, fed at once or in
// pieces: it never hands out more, nor takes the memory for more.
TEST(CodecStream, AStreamFailsBeforeItPassesItsBound) {
    AdpcmWav wav;
    ASSERT_TRUE(WriteAdpcmWav(ScratchPath("bound.wav"), SF_FORMAT_IMA_ADPCM, 2, 22050,
                              LivelySignal(30000, 2, 7), wav));
    Found found{0x11};
    ASSERT_TRUE(CodecDriverEnum(&TakeDriver, &found));
    CodecDriverHandle handle;
    ASSERT_TRUE(CodecDriverOpen(found.driver, handle));
    WaveFormat pcm;
    pcm.formatTag = WaveFormatPcm;
    ASSERT_TRUE(CodecFormatSuggest(handle, wav.format.data(), wav.format.size(), pcm));
    const std::uint64_t bound = 20000;  // of 120000 bytes of samples
    for (std::size_t piece : {wav.data.size(), std::size_t{1024}}) {
        SCOPED_TRACE(piece);
        CodecStream stream;
        ASSERT_TRUE(stream.Open(handle, wav.format.data(), wav.format.size(), pcm));
        stream.LimitOutput(bound);
        std::uint64_t given = 0;
        std::size_t largest = 0;
        bool ok = true;
        std::vector<std::uint8_t> out;
        for (std::size_t at = 0; ok && at < wav.data.size(); at += piece) {
            std::size_t count = std::min(piece, wav.data.size() - at);
            ok = stream.Convert(wav.data.data() + at, count, at + count == wav.data.size(), out);
            given += ok ? out.size() : 0;
            largest = std::max(largest, out.capacity());
        }
        EXPECT_FALSE(ok);
        EXPECT_TRUE(stream.OutputLimitReached());
        EXPECT_LE(given, bound);
        EXPECT_LE(largest, bound);
    }
}
