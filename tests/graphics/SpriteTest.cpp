/*
 * Checks how the renderer turns a defined region into a four-vertex strip, by reading the vertices
 * and states a recording device kept. Each test first makes a surface in a texture slot, defines
 * regions on it, then draws and inspects the last recorded draw. Draw mode 1 gives world vertices,
 * which need the recorded matrices to become pixels, while the mode in force before it gives
 * vertices already in screen pixels. Refused calls are judged by their return value of 0 and by
 * the absence of recorded draws.
 */
#include <cmath>

#include "tests/graphics/RendererFixture.h"

namespace {

// The screen position of a world-mode vertex through world, view and projection.
void ToScreen(const RecordedDraw& draw, int vertex, float& sx, float& sy) {
    // World comes first and projection last, so the point passes through them in that order.
    Matrix m = MatrixMultiply(MatrixMultiply(draw.world, draw.view), draw.projection);
    float clip[4];
    TransformPoint(m, draw.Word(vertex, 0), draw.Word(vertex, 1), draw.Word(vertex, 2), clip);
    // Dividing by w gives -1 to 1 across the view, which is spread over 800 by 600 pixels. Clip y
    // grows upwards and screen y downwards, hence the subtraction: clip (0, 0) lands on (400,
    // 300).
    sx = (clip[0] / clip[3] + 1.0f) * 400.0f;
    sy = (1.0f - clip[1] / clip[3]) * 300.0f;
}

TEST_F(RendererTest, RegionTexelRangesInScreenAndWorldMode) {
    MakeSurface(2, 512, 256);
    // The last four numbers are left, top, width and height, so the texels run from 62 to 124
    // across and from 98 to 196 down.
    ASSERT_EQ(renderer->DefineRegion(5, 2, 62, 98, 62, 98), 1);
    ASSERT_EQ(renderer->DrawRegion(5, 0, 0, 0, 1, 1), 1);
    const RecordedDraw& screen = LastDraw();
    EXPECT_EQ(screen.vertexFormat, static_cast<std::uint32_t>(VertexScreenTextured));
    EXPECT_EQ(screen.stride, 28u);
    EXPECT_EQ(screen.primitiveType, PrimitiveTriangleStrip);
    EXPECT_EQ(screen.primitiveCount, 2u);
    // Screen vertices carry x, y, z, w and colour before the texture coordinates, so u is word 5.
    // Both ends are moved by half a texel: 62 + 0.5 and 62 + 62 + 0.5.
    EXPECT_FLOAT_EQ(screen.Word(0, 5), 62.5f / 512);
    EXPECT_FLOAT_EQ(screen.Word(3, 5), 124.5f / 512);
    EXPECT_FLOAT_EQ(screen.Word(0, 6), 98.5f / 256);
    EXPECT_FLOAT_EQ(screen.Word(3, 6), 196.5f / 256);
    ASSERT_EQ(renderer->SetDrawMode(1), 1);
    renderer->DrawRegion(5, 0, 0, 0, 1, 1);
    const RecordedDraw& world = LastDraw();
    EXPECT_EQ(world.vertexFormat, static_cast<std::uint32_t>(VertexWorldTextured));
    EXPECT_EQ(world.stride, 24u);
    // World vertices have no w, so u moves to word 4, and no half texel is added.
    EXPECT_FLOAT_EQ(world.Word(0, 4), 62.0f / 512);  // (0, h) with (left, bottom)
    EXPECT_FLOAT_EQ(world.Word(1, 4), 124.0f / 512);
    EXPECT_FLOAT_EQ(world.Word(0, 5), 196.0f / 256);
}

TEST_F(RendererTest, ScreenSpriteCornersFollowPositionScaleAndAngle) {
    MakeSurface(0, 64, 64);
    renderer->DefineRegion(1, 0, 0, 0, 32, 32);
    renderer->DrawRegion(1, 10.5f, 20.0f, 7.0f, 1, 1);
    const RecordedDraw& plain = LastDraw();
    // The strip runs top-left, bottom-left, top-right, bottom-right; with a 32-texel region the
    // far corner is 10.5 + 32 and 20 + 32.
    float expected[4][2] = {{10.5f, 20}, {10.5f, 52}, {42.5f, 20}, {42.5f, 52}};
    for (int v = 0; v < 4; ++v) {
        EXPECT_FLOAT_EQ(plain.Word(v, 0), expected[v][0]);
        EXPECT_FLOAT_EQ(plain.Word(v, 1), expected[v][1]);
        EXPECT_EQ(plain.Word(v, 2), 0.0f);  // screen sprites ignore z
        EXPECT_EQ(plain.Word(v, 3), 1.0f);
    }
    EXPECT_EQ(plain.Colour(0), 0xFFFFFFFFu);

    renderer->SetRegionAppearance(1, 0.5f, 2.0f, 0.0f);
    renderer->DrawRegion(1, 100, 100, 0, 1, 1);
    // The far corner is 100 + 32 * 2.
    EXPECT_FLOAT_EQ(LastDraw().Word(3, 0), 164.0f);  // doubled away from the top-left corner
    EXPECT_FLOAT_EQ(LastDraw().Word(3, 1), 164.0f);
    EXPECT_EQ(LastDraw().Colour(0), 0x7FFFFFFFu);  // alpha 0.5 -> 127

    renderer->SetRegionAppearance(1, 1.0f, 1.0f, 3.14159265f / 2);
    renderer->DrawRegion(1, 100, 100, 0, 1, 1);
    // A quarter turn counter-clockwise: the right edge points up the screen.
    EXPECT_NEAR(LastDraw().Word(2, 0), 100.0f, 1e-4);
    // The sprite turns about its top-left corner, so the top-right one goes from (132, 100) to
    // (100, 68).
    EXPECT_NEAR(LastDraw().Word(2, 1), 68.0f, 1e-4);
    EXPECT_NEAR(LastDraw().Word(1, 0), 132.0f, 1e-4);  // the left edge points right
    EXPECT_NEAR(LastDraw().Word(1, 1), 100.0f, 1e-4);

    // A new definition brings the look back.
    renderer->DefineRegion(1, 0, 0, 0, 32, 32);
    EXPECT_EQ(renderer->Region(1).alpha, 1.0f);
    EXPECT_EQ(renderer->Region(1).scaleX, 1.0f);
    EXPECT_EQ(renderer->Region(1).angle, 0.0f);
}

TEST_F(RendererTest, AutoBeginOutsideAFrameClearsAndBegins) {
    MakeSurface(0, 64, 64);
    renderer->DefineRegion(1, 0, 0, 0, 32, 32);
    EXPECT_EQ(renderer->DrawRegion(1, 0, 0, 0, 1, 1), 1);
    EXPECT_EQ(device->clears, 1);
    EXPECT_EQ(renderer->inScene, 1);
    renderer->EndFrame(0);
    // The last argument is 0 here, so no frame is begun and the clear count stays at 1.
    EXPECT_EQ(renderer->DrawRegion(1, 0, 0, 0, 1, 0), 1);  // drawn without a frame
    EXPECT_EQ(device->clears, 1);
}

TEST_F(RendererTest, RefusedRegionsAndModes) {
    MakeSurface(0, 64, 64);
    struct Case {
        int id;
        const char* why;
    } cases[] = {{-1, "id below range"},
                 {2048, "id above range"},
                 {3, "undefined"},
                 {4, "slot without texture"},
                 {6, "slot out of range"}};
    renderer->DefineRegion(4, 9, 0, 0, 8, 8);
    renderer->DefineRegion(6, 5000, 0, 0, 8, 8);
    for (const Case& c : cases)
        EXPECT_EQ(renderer->DrawRegion(c.id, 0, 0, 0, 1, 1), 0) << c.why;
    EXPECT_EQ(renderer->DefineRegion(2048, 0, 0, 0, 1, 1), 0);
    EXPECT_EQ(renderer->SetRegionAppearance(3, 1, 1, 0), 0);
    EXPECT_EQ(renderer->SetDrawMode(1), 1);
    EXPECT_EQ(renderer->SetDrawMode(2), 0);
    // A refused mode leaves the earlier one in force.
    EXPECT_EQ(renderer->drawMode, 1);
    EXPECT_TRUE(device->draws.empty());
}

TEST_F(RendererTest, WorldRegionAtTheScreenCentreWithTheDefaultCamera) {
    MakeSurface(0, 64, 64);
    renderer->DefineRegion(1, 0, 0, 0, 40, 20);
    renderer->SetDrawMode(1);
    renderer->BeginFrame(1);
    EXPECT_EQ(device->renderStates[StateZEnable], 0u);
    renderer->DrawRegion(1, 400, 300, 0, 1, 1);
    float x, y;
    ToScreen(LastDraw(), 2, x, y);  // (0, 0) with (left, top)
    EXPECT_NEAR(x, 400.0f, 0.01f);
    EXPECT_NEAR(y, 300.0f, 0.01f);
    // World x runs against screen x: the vertex at -40 appears 40 pixels to the right of the
    // sprite's position.
    ToScreen(LastDraw(), 1, x, y);  // (-w, h) with (right, bottom)
    EXPECT_NEAR(x, 440.0f, 0.1f);   // almost exactly its size in pixels
    EXPECT_NEAR(y, 320.0f, 0.1f);
    renderer->DrawRegion(1, 100, 50, 0, 1, 1);
    ToScreen(LastDraw(), 2, x, y);
    EXPECT_NEAR(x, 100.0f, 0.2f);
    EXPECT_NEAR(y, 50.0f, 0.2f);
}

}  // namespace
