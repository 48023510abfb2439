// MST files: the header test with and without a picture record, and whole-file decoding.

#include <gtest/gtest.h>

#include <vector>

#include "plugin/MstDecoder.h"
#include "tests/plugin/TestFiles.h"
#include "tools/datakit/MstWriter.h"

namespace {

// Builds small MST files in memory, alters single header fields or cuts the end off, and checks
// what the header test and the decoder make of them. TestMstHeader is called with a null record,
// where the magic and a complete header are enough, and with a record to fill, where format and
// size count too. MstDecoder is fed both from files and from bytes, and its output and header are
// inspected afterwards. The helper's defaults describe a valid 2 by 1 picture of 8 bytes, so a
// test changes only the field it is about.
std::vector<std::uint8_t> SmallMst(std::uint32_t format = 0, std::int32_t width = 2,
                                   std::int32_t height = 1) {
    std::vector<std::uint8_t> pixels = {1, 2, 3, 4, 5, 6, 7, 8};
    return EncodeMstRaw(pixels, width, height, format);
}

TEST(MstHeader, AcceptsTheMagicInAnyLetterCase) {
    TempFolder folder;
    struct {
        const char* magic;
        int accepted;
    } cases[] = {{"MST ", 1}, {"mst ", 1}, {"Mst ", 1}, {"MSTX", 0}, {"MS T", 0}, {"BM  ", 0}};
    for (const auto& c : cases) {
        std::vector<std::uint8_t> bytes = SmallMst();
        // Only the first four bytes change, so the magic alone decides. Its fourth character must
        // be a space, which is why "MSTX" fails.
        std::copy(c.magic, c.magic + 4, bytes.begin());
        WriteBytes(folder / "a.mst", bytes);
        PictureInfo info{};
        EXPECT_EQ(TestMstHeader((folder / "a.mst").c_str(), nullptr), c.accepted) << c.magic;
        EXPECT_EQ(TestMstHeader((folder / "a.mst").c_str(), &info), c.accepted) << c.magic;
    }
}

TEST(MstHeader, AskingForARecordChecksFormatAndSize) {
    TempFolder folder;
    // The bare column expects 1 throughout, since without a record these fields are not judged.
    // The height 16385 is one beyond the limit. The last case multiplies to 2 to the power of 60,
    // whose low 32 bits are all zero, so a 32-bit product would look harmless.
    struct {
        const char* name;
        std::uint32_t format;
        std::int32_t width, height;
        int bare, withRecord;
    } cases[] = {
        {"an ordinary picture", 0, 2, 1, 1, 1},
        {"format 1", 1, 2, 1, 1, 0},
        {"a negative width", 0, -2, 1, 1, 0},
        {"a side beyond 16384", 0, 2, 16385, 1, 0},
        {"sides whose product overflows", 0, 0x40000000, 0x40000000, 1, 0},
    };
    for (const auto& c : cases) {
        WriteBytes(folder / "a.mst", SmallMst(c.format, c.width, c.height));
        PictureInfo info{};
        EXPECT_EQ(TestMstHeader((folder / "a.mst").c_str(), nullptr), c.bare) << c.name;
        EXPECT_EQ(TestMstHeader((folder / "a.mst").c_str(), &info), c.withRecord) << c.name;
        // The record's fields are compared only when the header was accepted.
        if (c.withRecord) {
            EXPECT_EQ(info.width, c.width);
            EXPECT_EQ(info.height, c.height);
            EXPECT_EQ(info.colorDepth, 32);
        }
    }
    EXPECT_EQ(TestMstHeader((folder / "missing.mst").c_str(), nullptr), 0);
}

TEST(MstDecoder, NeedsTwentyBytesAndDecodesAnEmptyStream) {
    TempFolder folder;
    std::vector<std::uint8_t> empty = EncodeMstRaw({}, 0, 0);
    // With no pixels the file is just its header, so 20 bytes is the smallest file that decodes,
    // and dropping one byte must make it fail.
    ASSERT_EQ(empty.size(), 20u);
    WriteBytes(folder / "20.mst", empty);
    WriteBytes(folder / "19.mst", std::vector<std::uint8_t>(empty.begin(), empty.end() - 1));

    MstDecoder decoder;
    EXPECT_EQ(decoder.DecodeFile((folder / "20.mst").c_str()), 1);
    EXPECT_EQ(decoder.output.Used(), 0);
    EXPECT_EQ(decoder.header.length, 0u);
    EXPECT_EQ(TestMstHeader((folder / "20.mst").c_str(), nullptr), 1);

    MstDecoder shorter;
    EXPECT_EQ(shorter.DecodeFile((folder / "19.mst").c_str()), 0);
    EXPECT_EQ(TestMstHeader((folder / "19.mst").c_str(), nullptr), 0);
    EXPECT_EQ(shorter.DecodeFile((folder / "missing.mst").c_str()), 0);
}

TEST(MstDecoder, TheStreamEndsAtItsLengthOrAtTheEndOfTheFile) {
    // Literals only, so that every stream byte after a flag byte is one output byte.
    std::vector<std::uint8_t> pixels = {1, 2, 3, 4, 5, 6, 7, 8};
    // Eight literals need one flag byte, so the stream is 9 bytes long and the file 29.
    std::vector<std::uint8_t> file = EncodeMstRaw(pixels, 2, 1, 0, {.maxChain = 0});
    struct {
        std::uint32_t length;
        std::size_t cut;  // bytes dropped from the end of the file
        // A length of 5 covers the flag byte and 4 literals, giving 4. A length of 1000 runs past
        // the file, so the file's end counts: with 3 bytes cut, 6 stream bytes remain and give 5.
        std::size_t decoded;
    } cases[] = {{9, 0, 8}, {5, 0, 4}, {1000, 0, 8}, {1000, 3, 5}};
    for (const auto& c : cases) {
        std::vector<std::uint8_t> bytes(file.begin(), file.end() - static_cast<long>(c.cut));
        // Overwrites the stream length, stored at offset 16 with the lowest byte first.
        for (int k = 0; k < 4; ++k)
            bytes[16 + k] = static_cast<std::uint8_t>(c.length >> (8 * k));
        MstDecoder decoder;
        ASSERT_EQ(decoder.DecodeBytes(bytes.data(), bytes.size()), 1);
        EXPECT_EQ(static_cast<std::size_t>(decoder.output.Used()), c.decoded) << c.length;
        // After decoding, the header's length holds the number of decoded bytes and no longer the
        // stored stream length: 4 where the file said 5.
        EXPECT_EQ(decoder.header.length, c.decoded);
        EXPECT_EQ(decoder.header.width, 2);
    }
}

}  // namespace
