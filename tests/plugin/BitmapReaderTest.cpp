// The picture loader's own reader of plain bitmaps.

#include <gtest/gtest.h>

#include "graphics/BitmapReader.h"
#include "tests/plugin/TestFiles.h"
#include "tools/datakit/BmpWriter.h"

namespace {

// Writes v low byte first, as bitmap headers store it: 16385 becomes 01 40 00 00. The four bytes
// from at must already exist.
void Put32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t v) {
    for (int k = 0; k < 4; ++k)
        bytes[at + k] = static_cast<std::uint8_t>(v >> (8 * k));
}

TEST(FallbackBitmap, ReadsRowsOfTheFilesOwnBitCount) {
    std::vector<std::uint8_t> rgba = MakeTestPicture(5, 3);
    for (int bits : {24, 32}) {
        std::vector<std::uint8_t> file = EncodeBmp(5, 3, bits, rgba);
        BitmapPicture picture;
        ASSERT_EQ(ReadFallbackBitmap(file.data(), file.size(), picture), 1) << bits;
        EXPECT_EQ(picture.header.size, 40u);
        EXPECT_EQ(picture.header.width, 5);
        EXPECT_EQ(picture.header.height, 3);
        EXPECT_EQ(picture.header.planes, 1);
        EXPECT_EQ(picture.header.bitCount, bits);
        // Rows are padded to a multiple of four bytes: 5 pixels of 3 bytes make 15, so 16; at 4
        // bytes they make 20 and need no padding.
        EXPECT_EQ(picture.stride, bits == 24 ? 16 : 20);
        // The pixels start after the 14-byte file header and the 40-byte info header, and are kept
        // as stored, padding included.
        EXPECT_EQ(picture.pixels, std::vector<std::uint8_t>(file.begin() + 54, file.end())) << bits;
    }
}

TEST(FallbackBitmap, AThirtyTwoBitFileWithoutAlphaIsOpaque) {
    std::vector<std::uint8_t> rgba = MakeTestPicture(5, 3);
    for (std::size_t i = 3; i < rgba.size(); i += 4)
        rgba[i] = 0;
    std::vector<std::uint8_t> file = EncodeBmp(5, 3, 32, rgba);
    BitmapPicture picture;
    ASSERT_EQ(ReadFallbackBitmap(file.data(), file.size(), picture), 1);
    std::vector<std::uint8_t> opaque(file.begin() + 54, file.end());
    for (std::size_t i = 3; i < opaque.size(); i += 4)
        opaque[i] = 255;
    EXPECT_EQ(picture.pixels, opaque);
    // One non-zero alpha byte, even the last, and the file's alpha is kept as it is.
    file.back() = 1;
    // Reads into the same picture again, so the opaque pixels left by the first read must be
    // replaced.
    ASSERT_EQ(ReadFallbackBitmap(file.data(), file.size(), picture), 1);
    EXPECT_EQ(picture.pixels, std::vector<std::uint8_t>(file.begin() + 54, file.end()));
}

TEST(FallbackBitmap, RefusesDamagedFiles) {
    std::vector<std::uint8_t> good = EncodeBmp(5, 3, 24, MakeTestPicture(5, 3));
    struct {
        const char* name;
        std::size_t at;  // where the damage goes; SIZE_MAX cuts the file instead
        // The number written at that offset, or with SIZE_MAX the count of bytes cut from the end.
        // The good file has 54 + 3 * 16 = 102 bytes, so the last case cuts 62 and leaves 40, less
        // than the 54 of the headers.
        std::uint32_t value;
    } cases[] = {
        {"8 bits per pixel", 28, 8},
        {"a top-down (negative) height", 22, static_cast<std::uint32_t>(-3)},
        {"a zero width", 18, 0},
        {"a width beyond 16384", 18, 16385},
        {"sides whose product overflows", 18, 0x40000000},
        {"a file one byte short of its rows", SIZE_MAX, 1},
        {"a file shorter than its header", SIZE_MAX, static_cast<std::uint32_t>(good.size() - 40)},
    };
    for (const auto& c : cases) {
        std::vector<std::uint8_t> file = good;
        if (c.at == SIZE_MAX) {
            file.resize(file.size() - c.value);
        } else if (c.at == 28) {
            // The bit count is a 16-bit field; Put32 would also write over the compression field
            // that follows at 30.
            file[28] = static_cast<std::uint8_t>(c.value);
        } else {
            Put32(file, c.at, c.value);
        }
        BitmapPicture picture;
        EXPECT_EQ(ReadFallbackBitmap(file.data(), file.size(), picture), 0) << c.name;
    }
}

}  // namespace
