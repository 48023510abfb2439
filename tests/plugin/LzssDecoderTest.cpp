// The LZSS decoder of MST pictures: the format's own examples, agreement with a byte-at-a-time
// decoder on arbitrary streams, and the output buffer it grows.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "bench/plugin/StraightLzss.h"
#include "plugin/Lzss.h"
#include "plugin/MstDecoder.h"
#include "tools/datakit/LzssEncoder.h"

namespace {

// The plain loop, which processors without the fast one run, into an output grown in steps.
std::vector<std::uint8_t> DecodePlain(const std::vector<std::uint8_t>& stream) {
    std::vector<std::uint8_t> out(LzssSlack);
    std::size_t used = 0;
    LzssCursor cursor;
    while (!cursor.done) {
        used = DecodeLzss(stream.data(), stream.size(), cursor, out.data(), used, out.size(),
                          LzssLoop::Plain);
        out.resize(out.size() + 1000);
    }
    out.resize(used);
    return out;
}

// Through the plug-in's decoder, checked against the plain loop.
std::vector<std::uint8_t> Decode(const std::vector<std::uint8_t>& stream) {
    MstDecoder decoder;
    EXPECT_EQ(decoder.DecodeStream(stream.data(), stream.size(), 0), 1);
    const std::uint8_t* data = decoder.output.Data();
    std::vector<std::uint8_t> decoded(data, data + decoder.output.Used());
    EXPECT_EQ(DecodePlain(stream), decoded) << "the plain loop differs";
    return decoded;
}

std::vector<std::uint8_t> Bytes(const std::string& s) {
    return {s.begin(), s.end()};
}

struct StreamCase {
    const char* name;
    std::vector<std::uint8_t> stream;
    std::vector<std::uint8_t> decoded;
};

TEST(LzssDecoder, DecodesTheFormatsExamples) {
    const StreamCase cases[] = {
        {"two literals, then a match over them", {0x03, 'A', 'B', 0xF0, 0xF1}, Bytes("ABABAB")},
        {"a match at 0 reads the starting spaces", {0x00, 0x00, 0x00}, Bytes("   ")},
        {"a last flag byte announcing a literal ends the stream",
         {0xFF, 'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 0x01},
         Bytes("abcdefgh")},
        {"a match without its second byte ends the stream", {0x01, 'A', 0x00}, Bytes("A")},
        {"a match at 4080 of 18 repeats two literals nine times",
         {0x03, 'x', 'y', 0xF0, 0xFF},
         Bytes("xyxyxyxyxyxyxyxyxyxy")},
        {"the window's last 16 bytes start as zeros", {0x00, 0xFA, 0xF0}, {0, 0, 0}},
        {"an empty stream decodes to nothing", {}, {}},
    };
    for (const StreamCase& c : cases) {
        EXPECT_EQ(Decode(c.stream), c.decoded) << c.name;
    }
}

// Any bytes are a stream; the fast decoder must agree with the plain one on all of them, also
// when its output has to grow in small steps instead of once.
TEST(LzssDecoder, AgreesWithTheStraightDecoderOnArbitraryStreams) {
    std::mt19937 random(1234);
    for (int round = 0; round < 300; ++round) {
        std::size_t length = random() % (round < 200 ? 64 : 20000);
        std::vector<std::uint8_t> stream(length);
        // Mostly-match streams reach far back and wrap the window; mostly-literal ones do not.
        std::uint32_t literalMask = round % 3 == 0 ? 0x00 : (round % 3 == 1 ? 0xFF : 0x5A);
        for (std::size_t k = 0; k < length; ++k) {
            stream[k] = static_cast<std::uint8_t>(
                k % 17 == 0 ? (random() & literalMask) | (random() & 0x24) : random());
        }
        std::vector<std::uint8_t> expected = DecodeLzssStraight(stream.data(), stream.size());

        MstDecoder hinted;
        ASSERT_EQ(hinted.DecodeStream(stream.data(), stream.size(), expected.size()), 1);
        MstDecoder stepped;
        stepped.output.SetStep(37);
        ASSERT_EQ(stepped.DecodeStream(stream.data(), stream.size(), 0), 1);
        for (const MstDecoder* d : {&hinted, &stepped}) {
            std::vector<std::uint8_t> got(d->output.Data(), d->output.Data() + d->output.Used());
            ASSERT_EQ(got, expected) << "round " << round;
        }
        ASSERT_EQ(DecodePlain(stream), expected) << "round " << round;
    }
}

// Matches from close behind (a repeated pixel, a run of one byte) take their own copy paths;
// every distance up to 24 at every length, after and between literals.
TEST(LzssDecoder, RepeatsShortPeriodsExactly) {
    std::mt19937 random(5);
    std::vector<std::uint8_t> stream;
    std::size_t produced = 0;
    std::size_t flagAt = 0;
    int items = 8;
    auto item = [&](bool literal) {
        if (items == 8) {
            flagAt = stream.size();
            stream.push_back(0);
            items = 0;
        }
        if (literal)
            stream[flagAt] |= static_cast<std::uint8_t>(1u << items);
        ++items;
    };
    for (int k = 0; k < 4200; ++k) {
        item(true);
        stream.push_back(static_cast<std::uint8_t>(random()));
        ++produced;
    }
    for (std::uint32_t distance = 1; distance <= 24; ++distance) {
        for (std::uint32_t length = 3; length <= 18; ++length) {
            for (int literals = random() % 3; literals > 0; --literals) {
                item(true);
                stream.push_back(static_cast<std::uint8_t>(random()));
                ++produced;
            }
            std::uint32_t position = static_cast<std::uint32_t>(4080 + produced - distance) & 4095;
            item(false);
            stream.push_back(static_cast<std::uint8_t>(position & 0xFF));
            stream.push_back(static_cast<std::uint8_t>(((position >> 4) & 0xF0) | (length - 3)));
            produced += length;
        }
    }
    std::vector<std::uint8_t> expected = DecodeLzssStraight(stream.data(), stream.size());
    ASSERT_EQ(expected.size(), produced);
    EXPECT_EQ(Decode(stream), expected);
}

TEST(LzssDecoder, ReadsWhatTheDataKitEncodes) {
    std::mt19937 random(99);
    std::vector<std::uint8_t> data(50000);
    for (std::size_t k = 0; k < data.size(); k += 25) {
        // Runs of spaces, noise, and repeats from every distance up to the window's size.
        std::size_t end = std::min(k + 25, data.size());
        int kind = static_cast<int>(random() % 4);
        for (std::size_t j = k; j < end; ++j) {
            if (kind == 0) {
                data[j] = ' ';
            } else if (kind == 1 || k < 4096) {
                data[j] = static_cast<std::uint8_t>(random());
            } else {
                data[j] = data[j - 1 - (k * 7919) % 4096];
            }
        }
    }
    std::vector<std::uint8_t> stream = EncodeLzss(data);
    EXPECT_LT(stream.size(), data.size() * 2 / 3);
    EXPECT_EQ(Decode(stream), data);
    EXPECT_EQ(Decode(EncodeLzss(data, {.maxChain = 0})), data);
}

TEST(GrowBuffer, GrowsByWholeStepsAndEmpties) {
    GrowBuffer buffer;
    EXPECT_EQ(buffer.SetStep(0), 0);
    EXPECT_EQ(buffer.SetStep(10), 1);
    EXPECT_EQ(buffer.Append("abcdefghijkl", 12), 1);
    EXPECT_EQ(buffer.Capacity(), 20);
    EXPECT_EQ(buffer.Append("xyz", 3), 1);
    EXPECT_EQ(buffer.Capacity(), 20);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(buffer.Data()), buffer.Used()),
              "abcdefghijklxyz");
    EXPECT_EQ(buffer.Append("", -1), 0);
    EXPECT_EQ(buffer.Empty(), 1);
    EXPECT_EQ(buffer.Used(), 0);
    EXPECT_EQ(buffer.Capacity(), 0);
    EXPECT_EQ(buffer.Data(), nullptr);
}

}  // namespace
