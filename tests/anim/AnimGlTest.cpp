// An animation drawn over a background on the OpenGL back end, read back as pixels: a normal
// translucent part, an additive one, and a part scaled about its pivot whose edges show the
// half-pixel shift. Mesa's software renderer on a headless window when there is no display.

#include <vector>

#include "anim/Fade.h"
#include "platform/gfx/gl/OpenGlSystem.h"
#include "tests/anim/AnimFixture.h"
#include "tests/gfx/GlFixture.h"
#include "tests/graphics/OpenRenderer.h"
#include "tools/datakit/MstWriter.h"

namespace {

constexpr std::uint32_t Background = 0x2040C0;

// One channel of src over dst with alpha byte a, as the blend units compute it.
double Blend(int src, int dst, int a, bool additive) {
    double alpha = a / 255.0;
    return src * alpha + dst * (additive ? 1.0 : 1.0 - alpha);
}

int Channel(std::uint32_t colour, int shift) {
    return static_cast<int>(colour >> shift & 0xFF);
}

class AnimGlTest : public GlWindowTest {
  protected:
    void SetUp() override {
        ASSERT_NE(window, nullptr) << "no headless window could be made";
        folder.InstallPlugin();
        renderer = OpenRenderer(&CreateOpenGlSystem, window);
        ASSERT_NE(renderer, nullptr);
        renderer->SetClearColor(0xFFFFFF);
    }
    void TearDown() override {
        anim.Clear();
        renderer.reset();
    }

    // Each channel within 1.5 of the blend's exact value.
    void ExpectNear(int x, int y, double r, double g, double b) const {
        std::uint32_t got = Pixel(x, y);
        EXPECT_NEAR(Channel(got, 16), r, 1.5) << x << "," << y << std::hex << " 0x" << got;
        EXPECT_NEAR(Channel(got, 8), g, 1.5) << x << "," << y << std::hex << " 0x" << got;
        EXPECT_NEAR(Channel(got, 0), b, 1.5) << x << "," << y << std::hex << " 0x" << got;
    }

    TempGameFolder folder;
    std::unique_ptr<Renderer> renderer;
    AnimData anim;
};

TEST_F(AnimGlTest, NormalAndAdditivePartsOverABackground) {
    // A 64 x 32 picture: red on the left half, green on the right.
    std::vector<std::uint8_t> rgba;
    for (int i = 0; i < 64 * 32; ++i) {
        bool left = i % 64 < 32;
        rgba.insert(rgba.end(),
                    {std::uint8_t(left ? 255 : 0), std::uint8_t(left ? 0 : 255), 0, 255});
    }
    std::vector<std::uint8_t> mst = EncodeMst(64, 32, rgba);
    folder.WriteFile("AMK/P.mst", mst);
    AmkFile file;
    file.textures = {"P.mst"};
    file.parts = {{0, 0, 0, 32, 32, 0, 0}, {0, 32, 0, 32, 32, 0, 0}, {0, 0, 0, 32, 32, 16, 16}};
    AmkKeyRecord normal = Key(0, 100, 100), additive = Key(0, 300, 100), big = Key(0, 532, 132);
    normal.alpha = additive.alpha = 0.5f;
    additive.additive = 1;
    big.scale = 2;
    file.tracks = {{0, {normal}, {}}, {1, {additive}, {}}, {2, {big}, {}}};
    std::vector<std::uint8_t> bytes = AmkBytes(file);
    folder.WriteFile("AMK/A.amk", bytes);
    ASSERT_EQ(anim.Read(renderer->Device(), nullptr, "A.amk", "AMK", ".\\SYSTEM", "DLL"), 1);

    Fade background;
    background.SetRect(0, 0, 800, 600, Background);
    background.level = background.duration;
    renderer->BeginFrame(1);
    background.Draw(renderer->Device());
    anim.Evaluate(0, 0);
    anim.Draw(renderer->Device(), 0, 0, 1, 1);
    renderer->EndFrame(0);
    ReadBack(*renderer->Device());
    ASSERT_EQ(width, 800);

    int r = Channel(Background, 16), g = Channel(Background, 8), b = Channel(Background, 0);
    ExpectNear(116, 116, Blend(255, r, 127, false), Blend(0, g, 127, false),
               Blend(0, b, 127, false));
    ExpectNear(316, 116, Blend(0, r, 127, true), Blend(255, g, 127, true), Blend(0, b, 127, true));
    // The scaled part covers pixels 500 to 563 and 100 to 163, exactly.
    EXPECT_EQ(Pixel(500, 100), 0xFF0000u);
    EXPECT_EQ(Pixel(563, 163), 0xFF0000u);
    EXPECT_EQ(Pixel(499, 130), Background);
    EXPECT_EQ(Pixel(564, 130), Background);
    EXPECT_EQ(Pixel(530, 99), Background);
    EXPECT_EQ(Pixel(530, 164), Background);
    // The normal part's edges, from 100 to 131.
    EXPECT_EQ(Pixel(99, 116), Background);
    EXPECT_EQ(Pixel(132, 116), Background);
    EXPECT_EQ(Pixel(700, 500), Background);
}

}  // namespace
