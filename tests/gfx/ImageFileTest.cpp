/*
 * Writes pictures to temporary files with the encoders of the image writer and datakit, loads them
 * through CreateTextureFromFile onto a recording device, and compares the texels it keeps with the
 * picture that was encoded. Load leaves its result in the fixture's texture and info, which
 * ExpectTexels and the tests then read, so it has to come before them. Lossless formats must match
 * exactly and lossy ones within a tolerance per case. Damaged or unsupported files must give an
 * error, no texture, and no texture creation on the device.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/gfx/RecordingDevice.h"
#include "platform/gfx/image/ImageFile.h"
#include "platform/gfx/image/ImageWriter.h"
#include "tools/datakit/BmpWriter.h"
#include "tools/datakit/MstWriter.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// A picture whose channels are all 0 or 255 and whose alpha is 0 or 255, so every lossless
// format of the reader, 16-bit ones included, holds it exactly.
std::vector<std::uint32_t> Picture(int width, int height, bool withAlpha) {
    // Rows run top to bottom. With alpha, texel (0, 0) is 0x000000FF (blue, fully transparent) and
    // texel (1, 0) is 0xFFFF0000 (opaque red).
    std::vector<std::uint32_t> argb;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::uint32_t colour = (x & 1 ? 0xFF0000u : 0) | (y & 1 ? 0x00FF00u : 0) |
                                   ((x + y) % 3 == 0 ? 0x0000FFu : 0);
            std::uint32_t alpha = withAlpha && (x + 2 * y) % 4 == 0 ? 0x00u : 0xFFu;
            argb.push_back(alpha << 24 | colour);
        }
    }
    return argb;
}

Bytes Bmp(int width, int height, std::span<const std::uint32_t> argb, int bits) {
    return EncodeBmp(width, height, bits, ToRgba(argb));
}

// Overwrites in place and never grows the file: at() throws if an offset lies past the end.
void Patch(Bytes& bytes, std::size_t at, std::initializer_list<std::uint8_t> values) {
    for (std::uint8_t value : values)
        bytes.at(at++) = value;
}

class ImageFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test programs running at the same time out of each other's folders.
        folder =
            std::filesystem::temp_directory_path() / ("gfx_images_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        device = std::make_unique<RecordingDevice>(controls);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::string Write(const std::string& name, const Bytes& bytes) {
        std::string path = (folder / name).string();
        // EXPECT rather than ASSERT, because gtest's ASSERT macros return without a value and this
        // function returns the path.
        EXPECT_EQ(SaveFileBytes(path, bytes), 1) << path;
        return path;
    }

    DeviceResult Load(const std::string& path) {
        // Clears what an earlier load left, so a null texture after a refusal says something about
        // this load alone.
        texture.reset();
        info = ImageFileInfo{};
        return CreateTextureFromFile(*device, path.c_str(), texture, info);
    }

    // Every texel against the expected picture, each channel within `tolerance`.
    void ExpectTexels(const std::vector<std::uint32_t>& expected, int width, int height,
                      int tolerance, bool opaque) {
        // The device is a RecordingDevice, so its textures are RecordingTextures. A null texture
        // stays null through the cast and stops at the next check.
        auto* recorded = static_cast<RecordingTexture*>(texture.get());
        ASSERT_NE(recorded, nullptr);
        ASSERT_EQ(recorded->width, static_cast<std::uint32_t>(width));
        ASSERT_EQ(recorded->height, static_cast<std::uint32_t>(height));
        EXPECT_EQ(recorded->format, static_cast<std::uint32_t>(FormatA8R8G8B8));
        int wrong = 0;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                std::uint32_t want = expected[static_cast<std::size_t>(y) * width + x];
                // For formats that store no alpha: the picture may hold alpha 0, but the loaded
                // texel must be 255 there.
                if (opaque)
                    want |= 0xFF000000u;
                std::uint32_t got = recorded->Texel(x, y);
                for (int shift = 0; shift < 32; shift += 8) {
                    int difference = static_cast<int>(want >> shift & 0xFF) -
                                     static_cast<int>(got >> shift & 0xFF);
                    // Counts wrong channels, not texels, and reports just the first five, so a
                    // wholly wrong picture does not flood the log.
                    if (std::abs(difference) > tolerance && wrong++ < 5)
                        ADD_FAILURE() << "texel " << x << "," << y << " is " << std::hex << got
                                      << ", expected " << want;
                }
            }
        }
    }

    std::filesystem::path folder;
    // Members are destroyed in reverse order: the texture goes before the device, and the device
    // before these controls.
    RecordingControls controls;
    std::unique_ptr<RecordingDevice> device;
    std::unique_ptr<DeviceTexture> texture;
    ImageFileInfo info;
};

TEST_F(ImageFileTest, EachFormatGivesATextureOfThePicturesSize) {
    // 7 x 5: odd sides, partial DXT blocks, padded BMP rows.
    constexpr int w = 7, h = 5;
    std::vector<std::uint32_t> alpha = Picture(w, h, true), opaque = Picture(w, h, false);
    // The expected picture is held by reference, so the vectors it names must outlive the table.
    struct Case {
        const char* name;
        Bytes bytes;
        const std::vector<std::uint32_t>& expected;
        bool forceOpaque;
    };
    // The masks are given as red, green, blue, alpha. An alpha mask of 0 means the file has no
    // alpha, hence forceOpaque on g, h and i although they encode the transparent picture. The
    // 16-bit cases are 5:6:5, 1:5:5:5 and 4:4:4:4, and l.dds has red and blue swapped. The
    // upper-case extension and .dib must load like their usual spellings.
    const Case cases[] = {
        {"a.png", EncodePng(w, h, alpha), alpha, false},
        {"b.PNG", EncodePng(w, h, opaque), opaque, false},
        {"c.tga", EncodeTga(w, h, alpha), alpha, false},
        {"d.bmp", Bmp(w, h, opaque, 24), opaque, true},
        {"e.dib", Bmp(w, h, opaque, 24), opaque, true},
        {"f.dds", EncodeDdsMasked(w, h, alpha, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000), alpha,
         false},
        {"g.dds", EncodeDdsMasked(w, h, alpha, 32, 0xFF0000, 0xFF00, 0xFF, 0), alpha, true},
        {"h.dds", EncodeDdsMasked(w, h, alpha, 24, 0xFF0000, 0xFF00, 0xFF, 0), alpha, true},
        {"i.dds", EncodeDdsMasked(w, h, alpha, 16, 0xF800, 0x07E0, 0x001F, 0), alpha, true},
        {"j.dds", EncodeDdsMasked(w, h, alpha, 16, 0x7C00, 0x03E0, 0x001F, 0x8000), alpha, false},
        {"k.dds", EncodeDdsMasked(w, h, alpha, 16, 0x0F00, 0x00F0, 0x000F, 0xF000), alpha, false},
        {"l.dds", EncodeDdsMasked(w, h, alpha, 32, 0xFF, 0xFF00, 0xFF0000, 0xFF000000), alpha,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(Load(Write(c.name, c.bytes)), DeviceOk);
        EXPECT_EQ(info.width, static_cast<std::uint32_t>(w));
        EXPECT_EQ(info.height, static_cast<std::uint32_t>(h));
        ExpectTexels(c.expected, w, h, 0, c.forceOpaque);
    }
}

TEST_F(ImageFileTest, LossyFormatsComeCloseToThePicture) {
    // Flat 4 x 4 areas of colours DXT holds exactly at their block's end points.
    constexpr int w = 12, h = 8;
    // Three by two blocks, opaque red alternating with white at alpha 0x80. The areas line up with
    // DXT's 4 x 4 blocks, so no block mixes two colours.
    std::vector<std::uint32_t> blocks;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x)
            blocks.push_back(((x / 4 + y / 4) % 2 ? 0xFFFF0000u : 0x80FFFFFFu));
    }
    std::vector<std::uint32_t> opaqueBlocks = blocks;
    for (std::uint32_t& texel : opaqueBlocks)
        texel |= 0xFF000000u;
    std::vector<std::uint32_t> cutOut = blocks;  // DXT1 alpha is all or nothing
    for (std::uint32_t& texel : cutOut)
        texel = (texel >> 24) == 0xFF ? texel : 0u;
    std::vector<std::uint32_t> flat(16 * 8, 0xFF3366CCu);

    struct Case {
        const char* name;
        Bytes bytes;
        const std::vector<std::uint32_t>& expected;
        // DXT3 needs the widest tolerance because it stores alpha in 4 bits, in steps of 17: 0x80
        // (128) comes back as 119 or 136, which is off by 9 or 8.
        int width, height, tolerance;
    };
    const Case cases[] = {
        {"dxt1.dds", EncodeDdsBlocks(w, h, opaqueBlocks, 1), opaqueBlocks, w, h, 4},
        {"dxt1a.dds", EncodeDdsBlocks(w, h, cutOut, 1), cutOut, w, h, 4},
        {"dxt3.dds", EncodeDdsBlocks(w, h, blocks, 3), blocks, w, h, 9},
        {"dxt5.dds", EncodeDdsBlocks(w, h, blocks, 5), blocks, w, h, 4},
        {"flat.jpg", EncodeJpg(16, 8, flat), flat, 16, 8, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(Load(Write(c.name, c.bytes)), DeviceOk);
        ExpectTexels(c.expected, c.width, c.height, c.tolerance, false);
    }
}

TEST_F(ImageFileTest, BrokenFilesAreRefused) {
    // Three valid files of 8 x 8, from which most of the broken ones below are made by one change
    // each.
    std::vector<std::uint32_t> picture = Picture(8, 8, true);
    Bytes png = EncodePng(8, 8, picture);
    Bytes dds = EncodeDdsMasked(8, 8, picture, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000);
    Bytes dxt = EncodeDdsBlocks(8, 8, picture, 5);

    Bytes shortPng(png.begin(), png.begin() + static_cast<long>(png.size() / 2));
    // One byte short is enough: the last texel, or the last block, is then incomplete.
    Bytes shortDds(dds.begin(), dds.end() - 1);
    Bytes shortDxt(dxt.begin(), dxt.end() - 1);
    // A DDS header takes 128 bytes with its magic number, so this ends inside it.
    Bytes headerOnly(dds.begin(), dds.begin() + 100);
    Bytes wideDds = dds;
    Patch(wideDds, 16, {0x01, 0x40, 0, 0});  // 16385 wide
    // The file above is also too short for its new width. This one has all 128 + 16385 * 8 * 4 =
    // 524448 bytes, so the width itself has to be what refuses it.
    Bytes wideDdsLongEnough = wideDds;
    wideDdsLongEnough.resize(128 + 16385u * 8 * 4);
    Bytes widePng = png;  // the header's width at 16 (big-endian)
    Patch(widePng, 16, {0, 0, 0x40, 0x01});
    // A chunk claiming two gigabytes, which the decoder would set aside before reading it.
    Bytes hugeChunk = png;
    // The signature takes 8 bytes and the header chunk 25 (length 4, type 4, data 13, checksum 4),
    // so 33 is where the length of the next chunk starts.
    Patch(hugeChunk, 33, {0x7F, 0xFF, 0xFF, 0xF0});
    Bytes oddBits = dds;
    // Offset 88 holds the bits per pixel, making this a 12-bit format.
    Patch(oddBits, 88, {12});
    Bytes unknownCode = dxt;
    Patch(unknownCode, 87, {'2'});  // "DXT2": premultiplied, not read
    // A fixed formula, so each run gets the same bytes: 11, 48, 85 and so on. The third byte is
    // where TGA keeps its image type, and 85 is not one.
    Bytes garbage(300);
    for (std::size_t i = 0; i < garbage.size(); ++i)
        garbage[i] = static_cast<std::uint8_t>(i * 37 + 11);

    // Whole pictures of formats the reader does not stand for, though stb_image reads them.
    const Bytes gif = {0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 1,    0,    1, 0, 0x80, 0,
                       0,    0,    0,    0,    0xFF, 0xFF, 0xFF, 0x2C, 0, 0, 0,    0,
                       1,    0,    1,    0,    0,    2,    2,    0x44, 1, 0, 0x3B};
    const std::string pnmText = "P6\n1 1\n255\n\xFF\x00\x00";
    const Bytes pnm(pnmText.begin(), pnmText.end());

    const std::pair<const char*, const Bytes*> cases[] = {
        {"short.png", &shortPng},
        {"short.dds", &shortDds},
        {"shortdxt.dds", &shortDxt},
        {"header.dds", &headerOnly},
        {"wide.dds", &wideDds},
        {"widefull.dds", &wideDdsLongEnough},
        {"wide.png", &widePng},
        {"bits.dds", &oddBits},
        {"dxt2.dds", &unknownCode},
        {"garbage.tga", &garbage},
        {"gif.png", &gif},
        {"pnm.bmp", &pnm},
        {"hugechunk.png", &hugeChunk},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        // EXPECT lets the remaining files run after one is wrongly accepted, and the trace names
        // the culprit.
        EXPECT_NE(Load(Write(name, *bytes)), DeviceOk);
        EXPECT_EQ(texture, nullptr);
    }
    // A file of no bytes and a path with no file behind it must fail like the damaged ones.
    EXPECT_NE(Load(Write("empty.png", {})), DeviceOk);
    EXPECT_NE(Load((folder / "missing.png").string()), DeviceOk);
    // The device is new for this test, so the count covers every load above: each file must be
    // refused before a texture is asked for.
    EXPECT_EQ(device->texturesCreated, 0);
}

TEST_F(ImageFileTest, NamesAreResolvedWithoutRegardToLetterCase) {
    std::vector<std::uint32_t> picture = Picture(3, 2, false);
    // Where file names are case-sensitive, opening the path as given would fail, so the load has
    // to find the file under its stored spelling.
    Write("Mixed.PNG", EncodePng(3, 2, picture));
    ASSERT_EQ(Load((folder / "mixed.png").string()), DeviceOk);
    EXPECT_EQ(info.width, 3u);
}

}  // namespace
