// The renderer's world mode on the OpenGL back end: the default camera and the title scene's.
#include <cmath>

#include "graphics/Renderer.h"
#include "tests/gfx/GlFixture.h"
#include "tests/graphics/OpenRenderer.h"

namespace {

constexpr int Slot = 3, Region = 7, Side = 256, Cell = 32;

std::uint32_t Checker(int x, int y) {
    return (x / Cell + y / Cell) % 2 ? 0xFFFF0000u : 0xFF0000FFu;
}

class GlRendererTest : public GlWindowTest {
  protected:
    void SetUp() override {
        ASSERT_NE(window, nullptr) << "no headless window could be made";
        renderer = OpenRenderer(&CreateOpenGlSystem, window);
        ASSERT_NE(renderer, nullptr);
        renderer->SetClearColor(0xFFFFFF);
        TextureSlot& slot = renderer->Slot(Slot);
        ASSERT_EQ(slot.CreateSurface(renderer->Device(), Side, Side, FormatA8R8G8B8), 1);
        LockedRect locked;
        ASSERT_EQ(slot.Lock(locked), 1);
        for (int y = 0; y < Side; ++y) {
            auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(locked.bits) +
                                                         y * locked.pitch);
            for (int x = 0; x < Side; ++x)
                row[x] = Checker(x, y);
        }
        ASSERT_EQ(slot.Unlock(), 1);
        ASSERT_EQ(renderer->DefineRegion(Region, Slot, 0, 0, Side, Side), 1);
    }
    void TearDown() override { renderer.reset(); }

    void DrawWorldRegion(float x, float y) {
        ASSERT_EQ(renderer->SetDrawMode(1), 1);
        renderer->BeginFrame(1);
        ASSERT_EQ(renderer->DrawRegion(Region, x, y, 0, 1, 0), 1);
        renderer->EndFrame(0);
        ReadBack(*renderer->Device());
    }

    // Where the region's pixel (px, py) lands on the screen under the given camera: one pixel is
    // 0.001 world units, y up, the screen centre the origin.
    static void Project(const Matrix& viewProjection, float x, float y, float px, float py,
                        float& sx, float& sy) {
        float clip[4];
        TransformPoint(viewProjection, (x - 400 + px) * 0.001f, (300 - y - py) * 0.001f, 0, clip);
        sx = (clip[0] / clip[3] + 1) * 400;
        sy = (1 - clip[1] / clip[3]) * 300;
    }

    std::unique_ptr<Renderer> renderer;
};

TEST_F(GlRendererTest, DefaultCameraPutsTheRegionsCornerAtTheScreenCentre) {
    DrawWorldRegion(400, 300);
    EXPECT_EQ(Pixel(400, 300), 0x0000FFu);  // texel (0, 0)
    EXPECT_EQ(Pixel(399, 300), 0xFFFFFFu);
    EXPECT_EQ(Pixel(400, 299), 0xFFFFFFu);
    EXPECT_EQ(Pixel(399, 299), 0xFFFFFFu);
    // Almost exactly one screen pixel per picture pixel: the next cells start 32 pixels on.
    EXPECT_EQ(Pixel(400 + Cell + 1, 300), 0xFF0000u);
    EXPECT_EQ(Pixel(400 + Cell + 1, 300 + Cell + 1), 0x0000FFu);
}

TEST_F(GlRendererTest, TitleCameraShowsThePlaneInPerspective) {
    renderer->SetCamera(0, -0.38f, 0.4347826f, 0, -0.1f, 0, 0, 1, 0);
    const float x = 272, y = 300;
    DrawWorldRegion(x, y);
    Matrix viewProjection =
        MatrixMultiply(MatrixLookAtRH({0, -0.38f, 0.4347826f}, {0, -0.1f, 0}, {0, 1, 0}),
                       MatrixPerspectiveFovRH(0.7853982f, 800.0f / 600.0f, 0.1f, 1000.0f));
    for (int j = 0; j < Side / Cell; ++j) {
        for (int i = 0; i < Side / Cell; ++i) {
            float sx, sy;
            Project(viewProjection, x, y, (i + 0.5f) * Cell, (j + 0.5f) * Cell, sx, sy);
            int px = static_cast<int>(std::lround(sx)), py = static_cast<int>(std::lround(sy));
            ASSERT_TRUE(px >= 0 && px < width && py >= 0 && py < height);
            EXPECT_EQ(Pixel(px, py), (i + j) % 2 ? 0xFF0000u : 0x0000FFu)
                << "cell " << i << "," << j;
        }
    }
    // The picture's top edge lies farther from the eye than its bottom edge: it is narrower.
    float topLeft[2], topRight[2], bottomLeft[2], bottomRight[2];
    Project(viewProjection, x, y, 0, 0, topLeft[0], topLeft[1]);
    Project(viewProjection, x, y, Side, 0, topRight[0], topRight[1]);
    Project(viewProjection, x, y, 0, Side, bottomLeft[0], bottomLeft[1]);
    Project(viewProjection, x, y, Side, Side, bottomRight[0], bottomRight[1]);
    float top = topRight[0] - topLeft[0], bottom = bottomRight[0] - bottomLeft[0];
    ASSERT_LT(top, bottom * 0.9f);
    // Just beyond the top corners, where the bottom edge still reaches, the clear colour shows.
    int row = static_cast<int>(std::lround(topLeft[1])) + 2;
    EXPECT_EQ(Pixel(static_cast<int>(topRight[0]) + 3, row), 0xFFFFFFu);
    EXPECT_EQ(Pixel(static_cast<int>(topLeft[0]) - 3, row), 0xFFFFFFu);
    EXPECT_NE(Pixel(static_cast<int>(topRight[0]) - 3, row), 0xFFFFFFu);
}

}  // namespace
