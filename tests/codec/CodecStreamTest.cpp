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
