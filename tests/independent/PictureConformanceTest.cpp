// Pictures written by ImageMagick and by a python3 script of the standard library, read through
// the texture slots: by the image-file reader (BMP, TGA, PNG, JPG names) and by the picture
// loader's bitmap reader (a bitmap under another name). Sizes, orientation and texels.

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/gfx/RecordingDevice.h"
#include "tests/driver/TestDriver.h"
#include "tests/graphics/RendererFixture.h"
#include "tests/independent/ExternalTools.h"

namespace {

constexpr int Width = 37;  // odd: 24-bit rows carry padding
constexpr int Height = 19;

// The source picture, top row first, red-green-blue-alpha: every texel tells where it is,
// smoothly enough for a lossy encoder to keep the gradient. No texel is fully transparent,
// so no encoder may drop its colour.
std::vector<std::uint8_t> Source() {
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < Height; ++y) {
        for (int x = 0; x < Width; ++x) {
            rgba.push_back(static_cast<std::uint8_t>(x * 6));
            rgba.push_back(static_cast<std::uint8_t>(y * 12));
            rgba.push_back(static_cast<std::uint8_t>(200 - x * 2 - y * 3));
            rgba.push_back(static_cast<std::uint8_t>(40 + (x * 5 + y * 3) % 200));
        }
    }
    return rgba;
}

enum class Expect {
    Source,        // exactly the source, alpha included
    SourceOpaque,  // the source's colours, fully opaque
    Decoded,       // what ImageMagick itself decodes from the file (lossy or reduced formats)
    Refused,       // the load fails
};

struct PictureCase {
    const char* name;
    const char* file;     // as written in the game folder
    const char* encoder;  // "convert" options and output format, or "python KIND"
    Expect expect;
    int tolerance;  // per channel
};

const PictureCase PictureCases[] = {
    {"bmp24", "P.bmp", "-alpha off -type TrueColor BMP3", Expect::SourceOpaque, 0},
    {"bmp32_v3_header", "P.bmp", "-define bmp3:alpha=true BMP3", Expect::Source, 0},
    {"bmp32_v5_header", "P.BMP", "BMP", Expect::Source, 0},
    {"bmp24_top_down", "P.bmp", "python bmp24-topdown", Expect::SourceOpaque, 0},
    {"bmp32_top_down", "p.Bmp", "python bmp32-topdown", Expect::Source, 0},
    {"dib24", "P.dib", "-alpha off -type TrueColor BMP3", Expect::SourceOpaque, 0},
    // ImageMagick 6 stores Targa rows top row first and says so only when told the orientation.
    {"tga32", "P.tga", "-orient TopLeft TGA", Expect::Source, 0},
    {"tga24", "P.TGA", "-orient TopLeft -alpha off TGA", Expect::SourceOpaque, 0},
    {"tga32_rle", "P.tga", "-orient TopLeft -compress RLE TGA", Expect::Source, 0},
    {"tga32_top_left", "P.tga", "python tga32-topleft", Expect::Source, 0},
    {"tga24_bottom_left", "P.tga", "python tga24-bottomleft", Expect::SourceOpaque, 0},
    {"png_rgba", "P.png", "PNG32", Expect::Source, 0},
    {"png_rgb", "P.PNG", "-alpha off PNG24", Expect::SourceOpaque, 0},
    {"png_rgba16", "P.png", "-depth 16 PNG64", Expect::Source, 0},
    {"png_interlaced", "P.png", "-interlace PNG PNG32", Expect::Source, 0},
    {"png_palette", "P.png", "PNG8", Expect::Decoded, 0},
    {"png_grey_alpha", "P.png", "-colorspace Gray -define png:color-type=4 PNG", Expect::Decoded,
     0},
    {"jpg", "P.jpg", "-alpha off -quality 92 JPG", Expect::Decoded, 6},
    {"jpg_progressive", "P.JPG", "-alpha off -quality 92 -interlace JPEG JPG", Expect::Decoded, 6},
    {"jpg_grey", "P.jpg", "-alpha off -colorspace Gray JPG", Expect::Decoded, 6},
    // Bitmaps under a name of no image kind: the picture loader's own bitmap reader.
    {"fallback_bmp24", "P.mst", "-alpha off -type TrueColor BMP3", Expect::SourceOpaque, 0},
    {"fallback_bmp32", "P.mst", "-define bmp3:alpha=true BMP3", Expect::Source, 0},
    {"fallback_bmp32_v5_header", "P.mst", "BMP", Expect::Source, 0},
    // Its rows are taken as stored, bottom-up: a top-down bitmap is refused rather than shown
    // upside down, and no plug-in reads it either.
    {"fallback_bmp24_top_down", "P.mst", "python bmp24-topdown", Expect::Refused, 0},
};

void PrintTo(const PictureCase& c, std::ostream* out) {
    *out << c.name;
}

bool Encode(const PictureCase& c) {
    std::string encoder = c.encoder;
    std::string size = std::to_string(Width) + " " + std::to_string(Height);
    if (encoder.rfind("python ", 0) == 0) {
        return RunTool(Python() + " " + TEST_SOURCE_DIR "/write_pictures.py " + encoder.substr(7) +
                       " " + size + " source.rgba " + c.file);
    }
    // The format is named before the output file, so the name's extension does not choose it.
    std::size_t format = encoder.rfind(' ');
    std::string options = format == std::string::npos ? "" : encoder.substr(0, format);
    std::string kind = encoder.substr(format == std::string::npos ? 0 : format + 1);
    return RunTool(Convert() + " -size " + std::to_string(Width) + "x" + std::to_string(Height) +
                   " -depth 8 rgba:source.rgba " + options + " " + kind + ":" + c.file);
}

// ImageMagick's own reading of the file, as red-green-blue-alpha rows, top row first.
std::vector<std::uint8_t> Decoded(const std::string& file) {
    std::string kind = file.substr(file.rfind('.') + 1);
    if (!RunTool(Convert() + " " + kind + ":" + file + " -depth 8 rgba:decoded.rgba"))
        return {};
    return ReadBytes("decoded.rgba");
}

class IndependentPicture : public RendererTest, public ::testing::WithParamInterface<PictureCase> {
  protected:
    void SetUp() override {
        RendererTest::SetUp();
        folder.InstallPlugin();
        renderer->SetPluginFolder(".\\SYSTEM", "DLL");
    }
    TempGameFolder folder;
};

TEST_P(IndependentPicture, TexelsAreThePictureUpright) {
    const PictureCase& c = GetParam();
    bool python = std::string(c.encoder).rfind("python ", 0) == 0;
    if (Convert().empty() || (python && Python().empty()))
        GTEST_SKIP() << "ImageMagick or python3 is not installed";
    std::vector<std::uint8_t> source = Source();
    WriteBytes("source.rgba", source);
    ASSERT_TRUE(Encode(c));
    std::vector<std::uint8_t> want = source;
    if (c.expect == Expect::SourceOpaque) {
        for (std::size_t i = 3; i < want.size(); i += 4)
            want[i] = 255;
    } else if (c.expect == Expect::Decoded) {
        want = Decoded(c.file);
        ASSERT_EQ(want.size(), source.size());
    }

    if (c.expect == Expect::Refused) {
        EXPECT_EQ(renderer->LoadTexture(3, c.file), 0);
        EXPECT_EQ(renderer->Slot(3).loaded, 0);
        return;
    }
    ASSERT_EQ(renderer->LoadTexture(3, c.file), 1);
    TextureSlot& slot = renderer->Slot(3);
    EXPECT_EQ(slot.imageWidth, std::uint32_t(Width));
    EXPECT_EQ(slot.imageHeight, std::uint32_t(Height));
    auto* texture = static_cast<RecordingTexture*>(slot.Texture());
    ASSERT_NE(texture, nullptr);
    ASSERT_GE(texture->width, std::uint32_t(Width));
    ASSERT_GE(texture->height, std::uint32_t(Height));
    int worst = 0;
    std::string where;
    for (int y = 0; y < Height; ++y) {
        for (int x = 0; x < Width; ++x) {
            std::uint32_t texel = texture->Texel(x, y);
            const std::uint8_t* p = &want[(std::size_t(y) * Width + x) * 4];
            int channels[4][2] = {{int(texel >> 16 & 255), p[0]},
                                  {int(texel >> 8 & 255), p[1]},
                                  {int(texel & 255), p[2]},
                                  {int(texel >> 24), p[3]}};
            for (auto& [got, expected] : channels) {
                if (std::abs(got - expected) > worst) {
                    worst = std::abs(got - expected);
                    where = std::to_string(x) + "," + std::to_string(y);
                }
            }
        }
    }
    EXPECT_LE(worst, c.tolerance) << "worst texel at " << where;
    // Beyond the picture a larger surface is transparent black.
    if (texture->width > std::uint32_t(Width)) {
        EXPECT_EQ(texture->Texel(Width, 0), 0u);
    }
    if (texture->height > std::uint32_t(Height)) {
        EXPECT_EQ(texture->Texel(0, Height), 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(Encoders, IndependentPicture, ::testing::ValuesIn(PictureCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
