#include <filesystem>

#include "platform/gfx/image/ImageWriter.h"
#include "platform/pluginhost/PluginTrust.h"
#include "tests/driver/TestDriver.h"
#include "tests/graphics/RendererFixture.h"
#include "tools/datakit/BmpWriter.h"
#include "tools/datakit/MstWriter.h"

namespace {

// A picture whose every pixel says where it is: red = x, green = y, blue 7, alpha as given.
std::vector<std::uint8_t> Gradient(int width, int height, std::uint8_t alpha) {
    std::vector<std::uint8_t> rgba(std::size_t(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = &rgba[(std::size_t(y) * width + x) * 4];
            p[0] = static_cast<std::uint8_t>(x);
            p[1] = static_cast<std::uint8_t>(y);
            p[2] = 7;
            p[3] = alpha;
        }
    }
    return rgba;
}

class TextureSlots : public RendererTest {
  protected:
    void SetUp() override {
        RendererTest::SetUp();
        folder.InstallPlugin();
        renderer->SetPluginFolder(".\\SYSTEM", "DLL");
    }
    void WriteBytes(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        folder.WriteFile(name, bytes);
    }
    RecordingTexture& TextureOf(int slot) {
        return *static_cast<RecordingTexture*>(renderer->Slot(slot).Texture());
    }
    TempGameFolder folder;
};

TEST_F(TextureSlots, AnMstPictureFillsAPowerOfTwoSurfaceUprightAndTransparentBeyond) {
    WriteBytes("MST/PIC.mst", EncodeMst(100, 60, Gradient(100, 60, 255)));
    ASSERT_EQ(renderer->LoadTexture(1, "MST\\pic.MST"), 1);
    TextureSlot& slot = renderer->Slot(1);
    EXPECT_EQ(slot.imageWidth, 100u);
    EXPECT_EQ(slot.imageHeight, 60u);
    EXPECT_EQ(slot.surfaceWidth, 128u);
    EXPECT_EQ(slot.surfaceHeight, 64u);
    RecordingTexture& texture = TextureOf(1);
    EXPECT_EQ(texture.Texel(0, 0), 0xFF000007u);     // top-left stays top-left
    EXPECT_EQ(texture.Texel(99, 59), 0xFF633B07u);   // x 99, y 59
    EXPECT_EQ(texture.Texel(100, 10), 0x00000000u);  // right of the picture
    EXPECT_EQ(texture.Texel(10, 60), 0x00000000u);   // below it
    EXPECT_STREQ(slot.fileName, "");                 // this road keeps no name
    EXPECT_EQ(slot.locked, 0);
}

TEST_F(TextureSlots, PluginPicturesKeepAlphaAndBitmapsNamedMstNeedNoPlugin) {
    WriteBytes("MST/ALPHA.mst", EncodeMst(4, 2, Gradient(4, 2, 0x40)));
    ASSERT_EQ(renderer->LoadTexture(1, "MST\\ALPHA.mst"), 1);
    EXPECT_EQ(TextureOf(1).Texel(3, 1), 0x40030107u);
    // A 24-bit bitmap under an .mst name: opaque, read by the fallback reader.
    WriteBytes("MST/BMP.mst", EncodeBmp(5, 3, 24, Gradient(5, 3, 0x10)));
    std::remove("SYSTEM/imgplugin.dll");
    ASSERT_EQ(renderer->LoadTexture(2, "MST\\BMP.mst"), 1);
    EXPECT_EQ(TextureOf(2).Texel(4, 2), 0xFF040207u);
    EXPECT_EQ(renderer->Slot(2).surfaceWidth, 8u);
    // Without a plug-in an MST picture cannot load, and its name is kept.
    EXPECT_EQ(renderer->LoadTexture(3, "MST\\ALPHA.mst"), 0);
    EXPECT_STREQ(renderer->Slot(3).fileName, "MST\\ALPHA.mst");
    EXPECT_EQ(renderer->LoadTexture(3, "MST\\ALPHA.mst"), 1);  // the same name: not tried again
    EXPECT_EQ(renderer->Slot(3).loaded, 0);
}

TEST_F(TextureSlots, BothRoadsReadABitmapsUnusedAlphaAsOpaque) {
    // Ordinary 32-bit bitmaps carry 0 in the fourth byte; any other alpha is kept.
    std::remove("SYSTEM/imgplugin.dll");
    for (std::uint8_t alpha : {0x00, 0x40}) {
        SCOPED_TRACE(int(alpha));
        std::uint32_t shown = alpha == 0 ? 0xFF000000u : std::uint32_t{alpha} << 24;
        std::vector<std::uint8_t> file = EncodeBmp(5, 3, 32, Gradient(5, 3, alpha));
        WriteBytes("MST/ZERO.bmp", file);
        WriteBytes("MST/ZERO.mst", file);
        ASSERT_EQ(renderer->LoadTexture(6, "MST\\ZERO.bmp"), 1);  // the image library
        EXPECT_EQ(TextureOf(6).Texel(4, 2), shown | 0x040207u);
        ASSERT_EQ(renderer->LoadTexture(7, "MST\\ZERO.mst"), 1);  // the fallback reader
        EXPECT_EQ(TextureOf(7).Texel(4, 2), shown | 0x040207u);
        EXPECT_EQ(TextureOf(7).Texel(0, 0), shown | 0x000007u);
        renderer->Slot(6).Unload();
    }
}

TEST_F(TextureSlots, ATwentyFourBitPluginPictureIsWhollyOpaque) {
    // The tests' own plug-in answers in 24 bits, from memory only.
    PluginTrust::Process().AddTrusted(TEST_PICTURE_PLUGIN_PATH);
    std::filesystem::copy_file(TEST_PICTURE_PLUGIN_PATH, "SYSTEM/testpicture.dll");
    WriteBytes("MST/RGB.tpc", {'T', 'P', 'I', 'C', 24, 0, 5, 3});
    ASSERT_EQ(renderer->LoadTexture(8, "MST\\RGB.tpc"), 1);
    ASSERT_EQ(renderer->Slot(8).imageWidth, 5u);
    for (std::uint32_t y = 0; y < 3; ++y) {
        for (std::uint32_t x = 0; x < 5; ++x)
            EXPECT_EQ(TextureOf(8).Texel(x, y) >> 24, 0xFFu) << x << "," << y;
    }
    EXPECT_EQ(TextureOf(8).Texel(5, 0), 0u);  // beyond the picture: transparent
}

TEST_F(TextureSlots, NameRulesDecideWhenAFileIsReadAgain) {
    WriteBytes("MST/PIC.bmp", EncodeBmp(4, 4, 32, Gradient(4, 4, 255)));
    WriteBytes("MST/PIC.mst", EncodeMst(4, 4, Gradient(4, 4, 255)));
    WriteBytes("MST/PIC", EncodeMst(4, 4, Gradient(4, 4, 255)));
    const std::vector<std::uint32_t> white(16, 0xFFFFFFFFu);
    WriteBytes("MST/PIC.png", EncodePng(4, 4, white));
    struct Step {
        const char* name;
        int created;  // textures made so far
    } steps[] = {
        {"MST\\PIC.bmp", 1},  // the image library
        {"MST\\PIC.bmp", 1},  // the same name: not read again
        {"MST\\pic.BMP", 2},  // other letter case: read again
        {"MST\\PIC.mst", 3},  // the plug-in road keeps no name...
        {"MST\\PIC.mst", 4},  // ...so it reads again
        {"MST\\PIC.png", 5},  // the image library again
        {"MST\\PIC.png", 5},
        {"MST\\PIC", 6},  // no extension: the plug-ins, which read it every time
        {"MST\\PIC", 7},
    };
    for (const Step& step : steps) {
        EXPECT_EQ(renderer->LoadTexture(4, step.name), 1) << step.name;
        EXPECT_EQ(device->texturesCreated, step.created) << step.name;
    }
    EXPECT_EQ(renderer->Slot(4).surfaceWidth, 4u);
    TextureSlot empty;
    EXPECT_EQ(empty.LoadFile(device, ""), 1);  // an empty name into an empty slot
    EXPECT_EQ(empty.loaded, 0);
    EXPECT_EQ(renderer->LoadTexture(-1, "MST\\PIC.bmp"), 0);
    EXPECT_EQ(renderer->LoadTexture(2048, "MST\\PIC.bmp"), 0);
}

TEST(TextureSlot, SurfaceSidesArePowersOfTwo) {
    struct Case {
        std::uint32_t size, power;
    } cases[] = {{0, 1}, {1, 1}, {3, 4}, {4, 4}, {5, 8}, {100, 128}, {1024, 1024}};
    for (const Case& c : cases)
        EXPECT_EQ(PowerOfTwoAtLeast(c.size), c.power) << c.size;
    for (const char* name : {"a.png", "A.PNG", "x.Tga", "y.dds", "z.dib", "w.jpg", "v.bmp"}) {
        EXPECT_TRUE(IsImageLibraryName(name)) << name;
    }
    for (const char* name : {"a.mst", "png", "a.jpeg", "", "a.png.mst"}) {
        EXPECT_FALSE(IsImageLibraryName(name)) << name;
    }
}

TEST_F(TextureSlots, LockRules) {
    TextureSlot& slot = renderer->Slot(5);
    LockedRect rect;
    EXPECT_EQ(slot.Lock(rect), 0);  // no texture
    EXPECT_EQ(slot.Unlock(), 0);
    ASSERT_EQ(slot.CreateSurface(device, 3, 5, FormatA8R8G8B8), 1);
    EXPECT_EQ(slot.surfaceWidth, 4u);
    EXPECT_EQ(slot.surfaceHeight, 8u);
    EXPECT_EQ(slot.Lock(rect), 1);
    EXPECT_EQ(rect.pitch, 16);
    EXPECT_EQ(slot.Lock(rect), 0);  // already locked
    EXPECT_EQ(slot.Unlock(), 1);
    EXPECT_EQ(slot.Unlock(), 0);
    renderer->ReleaseResources();
    EXPECT_EQ(slot.loaded, 0);
}

}  // namespace
