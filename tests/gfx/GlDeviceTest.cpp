/*
 * Draws known shapes through a GraphicsDevice into a headless 800 x 600 window, reads the picture
 * back and compares pixels with values worked out on the CPU. The fixture builds a fresh system
 * and device for each test and puts the render states into a common baseline; its helpers then
 * fill textures and send quads as four-corner strips. A test clears, binds a texture or none,
 * draws, calls ReadBack and looks at the result through Pixel. The later tests go on to Present
 * and use its count of real presents to check when an unchanged frame is skipped. The whole suite
 * runs once for each entry in the dialect table.
 */
#include <SDL.h>

#include <cmath>
#include <functional>

#include "platform/DisplaySettings.h"
#include "platform/gfx/gl/GlTexture.h"
#include "tests/gfx/GlFixture.h"

namespace {

// A texel pattern in which neighbours always differ, so a shift by one shows.
std::uint32_t PatternTexel(int x, int y) {
    // Alpha is opaque, and red, green and blue mix x and y with different factors, so swapped axes
    // or swapped channels show up as well as shifts. Texel (1, 1) has red 37 + 11 = 0x30, green 5
    // + 71 = 0x4C and blue 0, which gives 0xFF304C00. The multiplication by 13 binds before the
    // mask.
    return 0xFF000000u | static_cast<std::uint32_t>((x * 37 + y * 11) & 0xFF) << 16 |
           static_cast<std::uint32_t>((x * 5 + y * 71) & 0xFF) << 8 |
           static_cast<std::uint32_t>((x ^ y) * 13 & 0xFF);
}

// Every test runs on both dialects the device speaks: desktop OpenGL 3.3 core and OpenGL ES 3.0
// (the browser's WebGL 2), both on Mesa.
struct Dialect {
    // Becomes the suffix of the test names, where GoogleTest accepts letters, digits and
    // underscores and wants no duplicates.
    const char* name;
    // SetUp calls this, so no test inherits a system from the one before.
    std::unique_ptr<GraphicsSystem> (*create)();
};
// A further row here runs the complete suite on another dialect.
const Dialect dialects[] = {{"Desktop", &CreateOpenGlSystem}, {"Es", &CreateOpenGlEsSystem}};

// Owns the system and the device for the length of one test. The baseline set in SetUp is what the
// tests build on: a test that needs culling, depth or blending turns it on itself, and nothing has
// to be put back because the device goes away afterwards.
class GlDeviceTest : public GlWindowTest, public ::testing::WithParamInterface<Dialect> {
  protected:
    void SetUp() override {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests may use
        // window and device without checking them. TearDown still runs, with pointers that may be
        // empty.
        ASSERT_NE(window, nullptr) << "no headless window could be made";
        system = GetParam().create();
        params.backBufferWidth = 800;
        params.backBufferHeight = 600;
        params.backBufferFormat = FormatX8R8G8B8;
        params.backBufferCount = 1;
        params.windowed = 1;
        params.enableAutoDepthStencil = 1;
        params.autoDepthStencilFormat = FormatD16;
        ASSERT_EQ(system->CreateDevice(window, CreateHardwareVertexProcessing, params, device),
                  DeviceOk);
        // Without depth testing the quads, which sit at z 0 by default, cover one another in
        // drawing order; without culling either corner order shows; without lighting the vertex
        // colours count as given.
        device->SetRenderState(StateZEnable, 0);
        device->SetRenderState(StateCullMode, CullNone);
        device->SetRenderState(StateLighting, 0);
        // Texel alpha is multiplied by vertex alpha, so a sprite can be faded through its vertex
        // colour, as the blended strips test does with 0xA0.
        device->SetTextureStageState(0, StageAlphaOp, OpModulate);
        device->SetTextureStageState(0, StageAlphaArg2, ArgDiffuse);
    }
    void TearDown() override {
        // The device goes before the system that made it. Resetting an empty pointer does nothing,
        // so this also holds after a failed SetUp or a test that has already dropped its device.
        device.reset();
        system.reset();
    }

    // Fills a texture by calling texel for each coordinate. The argument is a plain function
    // pointer, so a lambda can be passed here as long as it captures nothing. The checks are
    // EXPECT because the ASSERT macros return without a value and cannot be used in a function
    // that returns one.
    std::unique_ptr<DeviceTexture> MakeTexture(int w, int h, std::uint32_t (*texel)(int, int)) {
        std::unique_ptr<DeviceTexture> texture;
        EXPECT_EQ(device->CreateTexture(w, h, FormatA8R8G8B8, texture), DeviceOk);
        LockedRect locked;
        EXPECT_EQ(texture->LockRect(locked), DeviceOk);
        for (int y = 0; y < h; ++y) {
            // The pitch counts bytes, not texels, so the row address is computed on a byte pointer
            // before the cast back to texels.
            auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(locked.bits) +
                                                         y * locked.pitch);
            for (int x = 0; x < w; ++x)
                row[x] = texel(x, y);
        }
        EXPECT_EQ(texture->UnlockRect(), DeviceOk);
        return texture;
    }

    // A screen sprite of the whole w x h texture at (x, y), as the sprites are sent: top-left,
    // bottom-left, top-right, bottom-right, texel centres at the corners' pixels.
    void DrawSprite(float x, float y, int w, int h, std::uint32_t colour = 0xFFFFFFFFu) {
        const float fw = static_cast<float>(w), fh = static_cast<float>(h);
        // Both ends are shifted by half a texel, so k pixels from the left edge u is (k + 0.5) /
        // w, the centre of texel k. For w = 4 the ends are 0.125 and 1.125, and k = 2 gives 0.625.
        // Without the shift samples would fall on the border between two texels, where rounding
        // decides which one is shown.
        const float u0 = 0.5f / fw, u1 = (fw + 0.5f) / fw, v0 = 0.5f / fh, v1 = (fh + 0.5f) / fh;
        ScreenVertex quad[4] = {{x, y, 0, 1, colour, u0, v0},
                                {x, y + fh, 0, 1, colour, u0, v1},
                                {x + fw, y, 0, 1, colour, u1, v0},
                                {x + fw, y + fh, 0, 1, colour, u1, v1}};
        device->SetVertexShader(VertexScreenTextured);
        // Two triangles from four corners. A failed ASSERT leaves this helper only; the test that
        // called it carries on.
        ASSERT_EQ(device->DrawPrimitiveUP(PrimitiveTriangleStrip, 2, quad, sizeof(ScreenVertex)),
                  DeviceOk);
    }
    // A plain quad in the given corner order.
    void DrawPlain(const float (*corners)[2], std::uint32_t colour, float z = 0) {
        PlainVertex quad[4];
        for (int i = 0; i < 4; ++i)
            quad[i] = {corners[i][0], corners[i][1], z, 1, colour};
        device->SetVertexShader(VertexScreenPlain);
        ASSERT_EQ(device->DrawPrimitiveUP(PrimitiveTriangleStrip, 2, quad, sizeof(PlainVertex)),
                  DeviceOk);
    }

    std::unique_ptr<GraphicsSystem> system;
    // Declared after system, so it is destroyed first even without TearDown.
    std::unique_ptr<GraphicsDevice> device;
    // Kept after SetUp so that a test can change a field and hand the rest unchanged to Reset.
    PresentParameters params;
};

TEST_P(GlDeviceTest, SpriteAtWholeCoordinatesIsTexelExact) {
    // Power-of-two and odd sizes; point filtering as the renderer sets it per frame.
    struct Size {
        int w, h;
        float x, y;
    };
    // The last size ends exactly at the bottom right corner, since 795 + 5 = 800 and 597 + 3 =
    // 600, and the second starts at the top left. A sprite shifted by one pixel would lose a row
    // or column there.
    for (Size size : {Size{64, 32, 100, 50}, Size{37, 23, 0, 0}, Size{5, 3, 795, 597}}) {
        SCOPED_TRACE(size.w);
        std::unique_ptr<DeviceTexture> texture = MakeTexture(size.w, size.h, &PatternTexel);
        device->Clear(ClearTarget, 0x00FFFFFF, 1, 0);
        device->SetTexture(0, texture.get());
        DrawSprite(size.x, size.y, size.w, size.h);
        ReadBack(*device);
        int x0 = static_cast<int>(size.x), y0 = static_cast<int>(size.y), mismatches = 0;
        for (int y = 0; y < size.h; ++y) {
            for (int x = 0; x < size.w; ++x) {
                // Pixels carry no alpha here, so the pattern's is masked off. The count goes on
                // rising but only the first five mismatches are reported, which keeps a wholly
                // wrong picture readable.
                if (Pixel(x0 + x, y0 + y) != (PatternTexel(x, y) & 0xFFFFFFu) && mismatches++ < 5)
                    ADD_FAILURE() << "pixel " << x << "," << y;
            }
        }
        // One white pixel beside each edge shows that the sprite did not spill over. Edges that
        // lie on the border of the back buffer have no such neighbour and are left out.
        if (x0 > 0) {
            EXPECT_EQ(Pixel(x0 - 1, y0), 0xFFFFFFu);
        }
        if (y0 > 0) {
            EXPECT_EQ(Pixel(x0, y0 - 1), 0xFFFFFFu);
        }
        if (x0 + size.w < width) {
            EXPECT_EQ(Pixel(x0 + size.w, y0), 0xFFFFFFu);
        }
        if (y0 + size.h < height) {
            EXPECT_EQ(Pixel(x0, y0 + size.h), 0xFFFFFFu);
        }
    }
}

TEST_P(GlDeviceTest, BlendFactorsMixAsSet) {
    const float square[4][2] = {{10, 10}, {10, 20}, {20, 10}, {20, 20}};
    struct Case {
        std::uint32_t source, dest, background, colour, expected;
    };
    // Alpha 0x80 is 128 / 255, about 0.502. In the first row red becomes 255 x 0.502 = 0x80 and
    // blue keeps 255 x 0.498 = 0x7F. In the second, 0x20 x 0.502 + 0x40 = 0x50. In the third 0x40
    // + 0xC0 passes 0xFF and clamps, and alpha 0 plays no part. The last two multiply the two
    // colours, as in 0x80 x 0x80 / 255 = 0x40.
    const Case cases[] = {
        // src alpha, inverse src alpha: half red over blue.
        {BlendSrcAlpha, BlendInvSrcAlpha, 0x0000FF, 0x80FF0000u, 0x80007F},
        // additive (destination factor one), as the animations draw.
        {BlendSrcAlpha, BlendOne, 0x404040, 0x80204080u, 0x506080},
        {BlendOne, BlendOne, 0x404040, 0x00C0C0C0u, 0xFFFFFF},
        {BlendZero, BlendSrcColor, 0x808080, 0xFF00FF80u, 0x008040},
        {BlendDestColor, BlendZero, 0x808080, 0xFFFF0080u, 0x800040},
    };
    device->SetRenderState(StateAlphaBlendEnable, 1);
    device->SetTexture(0, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        device->SetRenderState(StateSrcBlend, c.source);
        device->SetRenderState(StateDestBlend, c.dest);
        device->Clear(ClearTarget, c.background, 1, 0);
        DrawPlain(square, c.colour);
        ReadBack(*device);
        // One step of tolerance per channel, because the products above are not whole numbers and
        // rounding may go either way.
        EXPECT_TRUE(ColourNear(Pixel(15, 15), c.expected, 1));
        // Column 25 lies outside the square, which ends at 20, so it must hold the cleared colour
        // exactly.
        EXPECT_EQ(Pixel(25, 15), c.background);
    }
    // Blending off: the colour replaces what was there, alpha or not.
    device->SetRenderState(StateAlphaBlendEnable, 0);
    device->Clear(ClearTarget, 0x0000FF, 1, 0);
    DrawPlain(square, 0x10FF0000u);
    ReadBack(*device);
    EXPECT_EQ(Pixel(15, 15), 0xFF0000u);
}

TEST_P(GlDeviceTest, UntexturedDrawsShowTheVertexColourAndTexelsAreModulated) {
    device->Clear(ClearTarget, 0x000000, 1, 0);
    device->SetTexture(0, nullptr);
    DrawSprite(0, 0, 8, 8, 0xFF336699u);
    const float square[4][2] = {{20, 0}, {20, 8}, {28, 0}, {28, 8}};
    DrawPlain(square, 0xFFCC8844u);
    // The coordinates are ignored: with one grey throughout, the result does not depend on which
    // texel is sampled.
    std::unique_ptr<DeviceTexture> grey = MakeTexture(4, 4, [](int, int) { return 0xFF808080u; });
    device->SetTexture(0, grey.get());
    DrawSprite(40, 0, 4, 4, 0xFFFF8000u);
    ReadBack(*device);
    EXPECT_EQ(Pixel(4, 4), 0x336699u);
    EXPECT_EQ(Pixel(24, 4), 0xCC8844u);
    // Grey 0x80 times the vertex colour FF, 80, 00 gives 80, 40, 00.
    EXPECT_TRUE(ColourNear(Pixel(42, 2), 0x804000, 1));
}

// The mode names the turn that is dropped, not the one that is kept. In a strip the second
// triangle lists its corners in reverse, but it counts as turning like the first, so a quad is
// shown or dropped as a whole.
TEST_P(GlDeviceTest, CullModeDropsTrianglesByTheirTurnOnTheScreen) {
    // Top-left, top-right, bottom-left, bottom-right: clockwise on the screen.
    const float clockwise[4][2] = {{10, 10}, {30, 10}, {10, 30}, {30, 30}};
    // Top-left, bottom-left, top-right, bottom-right: counter-clockwise, as the sprites are sent.
    const float counter[4][2] = {{50, 10}, {50, 30}, {70, 10}, {70, 30}};
    struct Case {
        std::uint32_t mode;
        bool clockwiseShown, counterShown;
    };
    for (Case c : {Case{CullClockwise, false, true}, Case{CullCounterClockwise, true, false},
                   Case{CullNone, true, true}}) {
        SCOPED_TRACE(c.mode);
        device->SetRenderState(StateCullMode, c.mode);
        device->Clear(ClearTarget, 0x000000, 1, 0);
        DrawPlain(clockwise, 0xFF00FF00u);
        DrawPlain(counter, 0xFF00FF00u);
        ReadBack(*device);
        EXPECT_EQ(Pixel(20, 20), c.clockwiseShown ? 0x00FF00u : 0u);
        EXPECT_EQ(Pixel(60, 20), c.counterShown ? 0x00FF00u : 0u);
    }
}

TEST_P(GlDeviceTest, DepthTestFollowsZEnableWithDepthFromZeroToOne) {
    const float square[4][2] = {{0, 0}, {0, 10}, {10, 0}, {10, 10}};
    // With the test on, red at 0.3 must survive green at 0.6; with it off, the later draw wins
    // whatever its depth.
    for (std::uint32_t enable : {1u, 0u}) {
        device->SetRenderState(StateZEnable, enable);
        device->Clear(ClearTarget | ClearZBuffer, 0x000000, 1, 0);
        DrawPlain(square, 0xFFFF0000u, 0.3f);
        DrawPlain(square, 0xFF00FF00u, 0.6f);  // behind the first
        ReadBack(*device);
        EXPECT_EQ(Pixel(5, 5), enable ? 0xFF0000u : 0x00FF00u);
        // Depth 0 is the very front of the range and must not be clipped away. Blue wins in both
        // rounds, by depth in one and by order in the other.
        DrawPlain(square, 0xFF0000FFu, 0.0f);  // in front of both
        ReadBack(*device);
        EXPECT_EQ(Pixel(5, 5), 0x0000FFu);
    }
}

TEST_P(GlDeviceTest, PerspectivePlaneIsTexturedPerspectiveCorrect) {
    // An 8 x 8 checker on a floor seen at a low angle: every cell centre, projected with the
    // same matrices, must show its cell's colour, near and far and on both sides of the
    // diagonal where the two triangles meet.
    constexpr int cells = 8, cellSize = 8;
    // Cells whose column and row add up to an odd number are red, the others blue. The constexpr
    // cellSize can be used without a capture, which keeps the lambda convertible to the function
    // pointer MakeTexture takes.
    auto checker = [](int x, int y) {
        return (x / cellSize + y / cellSize) % 2 ? 0xFFFF0000u : 0xFF0000FFu;
    };
    std::unique_ptr<DeviceTexture> texture =
        MakeTexture(cells * cellSize, cells * cellSize, checker);
    Matrix view = MatrixLookAtRH({0, -1.5f, 0.5f}, {0, 0, 0}, {0, 0, 1});
    Matrix projection = MatrixPerspectiveFovRH(0.7853982f, 800.0f / 600.0f, 0.1f, 100.0f);
    device->SetTransform(TransformWorld, MatrixIdentity());
    device->SetTransform(TransformView, view);
    device->SetTransform(TransformProjection, projection);
    // The eye is at y -1.5, so the corners at y 0.5 are the far edge and carry v 0. Texture
    // coordinates interpolated linearly on the screen, without regard to depth, would put the
    // checker's cells in the wrong places.
    WorldVertex quad[4] = {{-0.5f, 0.5f, 0, 0xFFFFFFFFu, 0, 0},
                           {-0.5f, -0.5f, 0, 0xFFFFFFFFu, 0, 1},
                           {0.5f, 0.5f, 0, 0xFFFFFFFFu, 1, 0},
                           {0.5f, -0.5f, 0, 0xFFFFFFFFu, 1, 1}};
    device->Clear(ClearTarget, 0x000000, 1, 0);
    device->SetTexture(0, texture.get());
    device->SetVertexShader(VertexWorldTextured);
    ASSERT_EQ(device->DrawPrimitiveUP(PrimitiveTriangleStrip, 2, quad, sizeof(WorldVertex)),
              DeviceOk);
    ReadBack(*device);

    // The world matrix is the identity, so view times projection is the whole path from a corner
    // to clip space.
    Matrix viewProjection = MatrixMultiply(view, projection);
    float nearWidth = 0, farWidth = 0;
    for (int j = 0; j < cells; ++j) {
        for (int i = 0; i < cells; ++i) {
            // The centre of a cell in texture coordinates: cell 0 gives 0.0625, which the next
            // call places at x -0.4375 on the floor.
            float u = (i + 0.5f) / cells, v = (j + 0.5f) / cells;
            float clip[4];
            TransformPoint(viewProjection, -0.5f + u, 0.5f - v, 0, clip);
            // Dividing by clip[3] gives -1 to 1, and 400 and 300 are half the back buffer's width
            // and height. Y is turned over because it points up in clip space while pixel rows
            // count downwards.
            int sx = static_cast<int>(std::lround((clip[0] / clip[3] + 1) * 400));
            int sy = static_cast<int>(std::lround((1 - clip[1] / clip[3]) * 300));
            ASSERT_TRUE(sx >= 0 && sx < width && sy >= 0 && sy < height);
            std::uint32_t want = (i + j) % 2 ? 0xFF0000u : 0x0000FFu;
            EXPECT_EQ(Pixel(sx, sy), want) << "cell " << i << "," << j;
        }
    }
    // The far edge is drawn narrower than the near one: a plane in perspective.
    for (float y : {0.5f, -0.5f}) {
        float left[4], right[4];
        TransformPoint(viewProjection, -0.5f, y, 0, left);
        TransformPoint(viewProjection, 0.5f, y, 0, right);
        (y > 0 ? farWidth : nearWidth) = (right[0] / right[3] - left[0] / left[3]) * 400;
    }
    // Worked out from the matrices alone. Seen from the eye the far edge is 3.25 / 1.75 times as
    // deep as the near one, so its width is about 0.54 of the near width, well below the limit.
    EXPECT_LT(farWidth, nearWidth * 0.75f);
}

TEST_P(GlDeviceTest, ResetKeepsTexturesAndTakesTheNewSize) {
    std::unique_ptr<DeviceTexture> texture = MakeTexture(16, 16, &PatternTexel);
    params.backBufferWidth = 640;
    params.backBufferHeight = 480;
    ASSERT_EQ(device->TestCooperativeLevel(), DeviceOk);
    ASSERT_EQ(device->Reset(params), DeviceOk);
    // Sprites are sent counter-clockwise, so a culling mode that drops that turn would hide this
    // one; the mode is therefore set again after the Reset.
    device->SetRenderState(StateCullMode, CullNone);
    device->Clear(ClearTarget, 0x000000, 1, 0);
    device->SetTexture(0, texture.get());
    DrawSprite(0, 0, 16, 16);
    ReadBack(*device);
    // The size read back has to follow the new parameters; the pixel check after it shows that a
    // texture made before the Reset still holds its texels.
    ASSERT_EQ(width, 640);
    ASSERT_EQ(height, 480);
    EXPECT_EQ(Pixel(7, 9), PatternTexel(7, 9) & 0xFFFFFFu);
    // Presenting leaves the back buffer as it was drawn.
    device->SetPresentInterval(1);
    EXPECT_EQ(device->Present(), DeviceOk);
    device->SetPresentInterval(0);
    ReadBack(*device);
    EXPECT_EQ(Pixel(7, 9), PatternTexel(7, 9) & 0xFFFFFFu);
    EXPECT_GT(device->GetAvailableTextureMem(), 0u);
}

TEST_P(GlDeviceTest, ALockAfterAnUnlockHandsOutWhatWasWritten) {
    std::unique_ptr<DeviceTexture> fresh;
    ASSERT_EQ(device->CreateTexture(8, 4, FormatA8R8G8B8, fresh), DeviceOk);
    LockedRect locked;
    ASSERT_EQ(fresh->LockRect(locked), DeviceOk);
    // Index 31 is the last of 8 x 4 texels, so the clearing must reach the end of the surface.
    EXPECT_EQ(static_cast<std::uint32_t*>(locked.bits)[31], 0u);  // made transparent black
    EXPECT_EQ(fresh->UnlockRect(), DeviceOk);
    std::unique_ptr<DeviceTexture> texture = MakeTexture(16, 16, &PatternTexel);
    ASSERT_EQ(texture->LockRect(locked), DeviceOk);
    auto* texels = static_cast<std::uint32_t*>(locked.bits);
    // Texel (7, 9) in rows of 16. Since x and y differ, a transposed or upside-down copy would not
    // match.
    EXPECT_EQ(texels[9 * 16 + 7], PatternTexel(7, 9));  // read back from the texture
    texels[0] = 0xFF123456u;
    EXPECT_EQ(texture->UnlockRect(), DeviceOk);
    // A single changed texel has to survive the unlock and the next lock.
    ASSERT_EQ(texture->LockRect(locked), DeviceOk);
    EXPECT_EQ(static_cast<std::uint32_t*>(locked.bits)[0], 0xFF123456u);
    EXPECT_EQ(texture->UnlockRect(), DeviceOk);
}

TEST_P(GlDeviceTest, APictureOnALargerSurfaceStoresOnlyItsTexelsAndReadsTheSame) {
    device->SetRenderState(StateAlphaBlendEnable, 1);
    device->SetRenderState(StateSrcBlend, BlendSrcAlpha);
    device->SetRenderState(StateDestBlend, BlendInvSrcAlpha);
    for (std::uint32_t format : {FormatA8R8G8B8, FormatX8R8G8B8}) {
        SCOPED_TRACE(format);
        // A 100 x 60 picture on a 128 x 64 surface, transparent black beyond, as texture slots
        // fill their surfaces.
        std::unique_ptr<DeviceTexture> texture;
        ASSERT_EQ(device->CreateTexture(128, 64, format, texture), DeviceOk);
        LockedRect locked;
        ASSERT_EQ(texture->LockRect(locked), DeviceOk);
        auto* texels = static_cast<std::uint32_t*>(locked.bits);
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 100; ++x)
                texels[y * 128 + x] = PatternTexel(x, y);
        ASSERT_EQ(texture->UnlockRect(), DeviceOk);
        // The stored size is a matter of the GL texture, not of the DeviceTexture interface, hence
        // the cast. Callers go on seeing a surface of 128 x 64.
        auto* gl = static_cast<GlTexture*>(texture.get());
        EXPECT_EQ(gl->StoredWidth(), 100u);
        EXPECT_EQ(gl->StoredHeight(), 60u);
        // Beyond the picture: the background through transparent texels, black through opaque.
        std::uint32_t beyond = format == FormatA8R8G8B8 ? 0xFFFFFFu : 0x000000u;
        // The first pass checks the picture alone; at its end one texel is written outside it, and
        // the second pass draws the grown texture.
        for (int pass = 0; pass < 2; ++pass) {
            device->Clear(ClearTarget, 0x00FFFFFF, 1, 0);
            device->SetTexture(0, texture.get());
            // The quad and its texture coordinates refer to the full 128 x 64 surface. If they
            // were applied to the stored 100 x 60 texels unchanged, the picture would be stretched
            // over the whole quad.
            DrawSprite(10, 20, 128, 64);
            ReadBack(*device);
            int mismatches = 0;
            for (int y = 0; y < 64; ++y) {
                for (int x = 0; x < 128; ++x) {
                    std::uint32_t want =
                        x < 100 && y < 60 ? PatternTexel(x, y) & 0xFFFFFFu : beyond;
                    if (pass == 1 && x == 120 && y == 62)
                        want = 0xFF0000u;
                    if (Pixel(10 + x, 20 + y) != want && mismatches++ < 5)
                        ADD_FAILURE() << "pass " << pass << " pixel " << x << "," << y;
                }
            }
            if (pass == 1)
                break;
            // A later lock sees what was written and may write beyond it: the texture grows.
            ASSERT_EQ(texture->LockRect(locked), DeviceOk);
            texels = static_cast<std::uint32_t*>(locked.bits);
            EXPECT_EQ(texels[59 * 128 + 99], PatternTexel(99, 59));
            EXPECT_EQ(texels[62 * 128 + 120], 0u);
            texels[62 * 128 + 120] = 0xFFFF0000u;
            ASSERT_EQ(texture->UnlockRect(), DeviceOk);
            // The texel at (120, 62) needs columns 0 to 120 and rows 0 to 62, hence 121 x 63 and
            // not the full surface.
            EXPECT_EQ(gl->StoredWidth(), 121u);
            EXPECT_EQ(gl->StoredHeight(), 63u);
        }
    }
}

TEST_P(GlDeviceTest, TexturesMayOutliveTheirDevice) {
    std::unique_ptr<DeviceTexture> texture = MakeTexture(4, 4, &PatternTexel);
    // The texture is still locked, unlocked and destroyed after this, so it must not depend on the
    // device object being alive.
    device.reset();
    LockedRect locked;
    EXPECT_EQ(texture->LockRect(locked), DeviceOk);
    EXPECT_EQ(texture->UnlockRect(), DeviceOk);
    texture.reset();
}

TEST_P(GlDeviceTest, UnknownVertexFormatsAndStridesAreRefused) {
    // 28 floats are 112 bytes, enough for four vertices at the larger stride of 28.
    float words[28] = {};
    EXPECT_NE(device->SetVertexShader(0x152), DeviceOk);
    device->SetVertexShader(VertexScreenTextured);
    // The vertex format is a known one here, so the refusal has to come from the stride of 24.
    EXPECT_NE(device->DrawPrimitiveUP(PrimitiveTriangleStrip, 2, words, 24), DeviceOk);
    // Now the stride is that of seven four-byte values, as DrawSprite sends them, which leaves
    // primitive type 1 as the reason to refuse.
    EXPECT_NE(device->DrawPrimitiveUP(1, 2, words, 28), DeviceOk);
}

TEST_P(GlDeviceTest, PresentShowsTheBackBufferOneToOneOrLetterboxed) {
    // Quadrants of four colours, and a one-pixel checker in the top-left corner.
    device->Clear(ClearTarget, 0x000000, 1, 0);
    device->SetTexture(0, nullptr);
    const std::uint32_t colours[4] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFF00u};
    // q % 2 picks the column and q / 2 the row: red, green above and blue, yellow below.
    for (int q = 0; q < 4; ++q) {
        float x = q % 2 * 400.0f, y = q / 2 * 300.0f;
        const float quad[4][2] = {{x, y}, {x, y + 300}, {x + 400, y}, {x + 400, y + 300}};
        DrawPlain(quad, colours[q]);
    }
    for (int y = 0; y < 8; ++y) {
        // Odd rows start one pixel further right, so white falls where x + y is even. At this
        // fineness any smoothing or shift in scaling changes the colours.
        for (int x = (y & 1); x < 8; x += 2) {
            const float dot[4][2] = {{float(x), float(y)},
                                     {float(x), y + 1.0f},
                                     {x + 1.0f, float(y)},
                                     {x + 1.0f, y + 1.0f}};
            DrawPlain(dot, 0xFFFFFFFFu);
        }
    }
    ReadBack(*device);
    // A copy, because the comparisons below need the back buffer as it was at this point.
    std::vector<std::uint32_t> back = pixels;

    std::vector<std::uint32_t> shown;
    // Reads whichever presentation was fetched last, since shown is captured by reference. The
    // caller passes the width because it changes from one fetch to the next.
    auto At = [&](int drawableWidth, int x, int y) {
        return shown[static_cast<std::size_t>(y) * drawableWidth + x] & 0xFFFFFFu;
    };
    // The -w window: exactly the back buffer.
    ASSERT_TRUE(ReadOpenGlPresentation(*device, 800, 600, shown));
    for (std::size_t i = 0; i < back.size(); ++i)
        ASSERT_EQ(shown[i] & 0xFFFFFFu, back[i] & 0xFFFFFFu) << "pixel " << i;

    // Three times as large: every pixel becomes a sharp 3 x 3 block.
    ASSERT_TRUE(ReadOpenGlPresentation(*device, 2400, 1800, shown));
    for (int y = 0; y < 24; ++y) {
        // Pixel (5, 4) must show back buffer pixel (1, 1). The 24 x 24 area is the checker's 8 x 8
        // three times over.
        for (int x = 0; x < 24; ++x)
            ASSERT_EQ(At(2400, x, y), back[(y / 3) * 800 + x / 3] & 0xFFFFFFu) << x << "," << y;
    }
    EXPECT_EQ(At(2400, 2399, 1799), 0xFFFF00u);

    // A wider drawable: fitted to 1700 x 1275, bars of 12 and 13 rows above and below.
    ASSERT_TRUE(ReadOpenGlPresentation(*device, 1700, 1300, shown));
    // The smaller of 1700 / 800 = 2.125 and 1300 / 600 decides, giving 2.125 and a height of 1275.
    // Of the 25 rows left over 12 go above, so the picture covers rows 12 to 1286; the checks
    // below test both sides of each border.
    EXPECT_EQ(At(1700, 850, 5), 0u);
    EXPECT_EQ(At(1700, 850, 1295), 0u);
    EXPECT_EQ(At(1700, 400, 300), 0xFF0000u);
    EXPECT_EQ(At(1700, 1300, 300), 0x00FF00u);
    EXPECT_EQ(At(1700, 400, 1000), 0x0000FFu);
    EXPECT_EQ(At(1700, 1300, 1000), 0xFFFF00u);
    EXPECT_EQ(At(1700, 1, 1286), 0x0000FFu);
    EXPECT_EQ(At(1700, 1, 1287), 0u);
    EXPECT_EQ(At(1700, 1, 11), 0u);
    EXPECT_EQ(At(1700, 1698, 12), 0x00FF00u);

    // Sharp: the same drawable shows the picture twice as large, in 2 x 2 blocks, bars of 50
    // all round; smaller than the back buffer it is still fitted.
    SetDisplaySettings({1, true});
    ASSERT_TRUE(ReadOpenGlPresentation(*device, 1700, 1300, shown));
    for (int y = 0; y < 16; ++y) {
        // The factor 2.125 drops to 2, giving 1600 x 1200, and the bars are (1700 - 1600) / 2 and
        // (1300 - 1200) / 2, both 50.
        for (int x = 0; x < 16; ++x)
            ASSERT_EQ(At(1700, 50 + x, 50 + y), back[(y / 2) * 800 + x / 2] & 0xFFFFFFu) << x;
    }
    EXPECT_EQ(At(1700, 49, 650), 0u);
    EXPECT_EQ(At(1700, 1650, 650), 0u);
    // The picture ends at row 1249. Column 850 is the first of its right half, 50 + 800, so yellow
    // is expected and not blue.
    EXPECT_EQ(At(1700, 850, 1249), 0xFFFF00u);
    EXPECT_EQ(At(1700, 850, 1250), 0u);
    // At half size no whole factor of one or more fits, so the picture is scaled down to fill the
    // drawable and its last pixel is still yellow.
    ASSERT_TRUE(ReadOpenGlPresentation(*device, 400, 300, shown));
    EXPECT_EQ(At(400, 399, 299), 0xFFFF00u);
    // The settings are not part of the device, which is replaced for each test, so they are put
    // back here for the tests that follow.
    SetDisplaySettings({});
}

TEST_P(GlDeviceTest, OnlyAFrameThatDiffersFromTheLastPresentedIsPresented) {
    std::unique_ptr<DeviceTexture> texture = MakeTexture(8, 8, &PatternTexel);
    auto rewrite = [&] {
        LockedRect locked;
        ASSERT_EQ(texture->LockRect(locked), DeviceOk);
        // Texel (1, 1) of the 8-wide texture, the one each step looks at.
        static_cast<std::uint32_t*>(locked.bits)[8 + 1] = 0xFF00FF00u;
        ASSERT_EQ(texture->UnlockRect(), DeviceOk);
    };
    // Takes the colour from the second argument instead of the product, so a later sprite shows
    // its white vertex colour and not its texels.
    auto diffuseAtTheEnd = [&] { device->SetTextureStageState(0, StageColorOp, OpSelectArg2); };
    // One frame: before runs ahead of the Clear, after runs between the drawing and the Present,
    // and an empty function is skipped. x and colour go to the sprite.
    struct Step {
        const char* what;
        std::function<void()> before, after;  // between frames; at the end of the frame
        float x;
        std::uint32_t colour;
        bool presents;
        std::uint32_t shown;  // the texel (1, 1) of the sprite as the back buffer holds it
    };
    const std::uint32_t texel = PatternTexel(1, 1) & 0xFFFFFFu;
    // The steps build on each other, so their order matters. What counts is the commands and the
    // state they begin in, not the resulting pixels: the second step presents although its picture
    // equals the first. A state set after the drawing changes nothing in its own frame, but turns
    // the sprite white in the next.
    const Step steps[] = {
        // The fixture's states are part of the first frame; the second begins in the state the
        // first left (a texture bound, a vertex format).
        {"the first frame", {}, {}, 10, 0xFFFFFFFFu, true, texel},
        {"the same commands in the state it left", {}, {}, 10, 0xFFFFFFFFu, true, texel},
        {"the same frame", {}, {}, 10, 0xFFFFFFFFu, false, texel},
        {"the sprite moved", {}, {}, 20, 0xFFFFFFFFu, true, texel},
        {"the same again", {}, {}, 20, 0xFFFFFFFFu, false, texel},
        {"another vertex colour", {}, {}, 20, 0xFF000000u, true, 0x000000u},
        {"the colour back", {}, {}, 20, 0xFFFFFFFFu, true, texel},
        {"the texels rewritten between frames", rewrite, {}, 20, 0xFFFFFFFFu, true, 0x00FF00u},
        {"a state set after the drawing", {}, diffuseAtTheEnd, 20, 0xFFFFFFFFu, true, 0x00FF00u},
        // The same commands, begun in the state the last frame left behind.
        {"the same commands in that state", {}, diffuseAtTheEnd, 20, 0xFFFFFFFFu, true, 0xFFFFFFu},
        {"the same frame in the same state",
         {},
         diffuseAtTheEnd,
         20,
         0xFFFFFFFFu,
         false,
         0xFFFFFFu},
    };
    std::uint64_t presents = OpenGlPresents(*device);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        if (step.before)
            step.before();
        device->Clear(ClearTarget, 0x00FFFFFF, 1, 0);
        device->SetTexture(0, texture.get());
        DrawSprite(step.x, 10, 8, 8, step.colour);
        if (step.after)
            step.after();
        ASSERT_EQ(device->Present(), DeviceOk);
        // The counter keeps growing, so the difference to its last value tells whether this one
        // Present reached the window.
        EXPECT_EQ(OpenGlPresents(*device) - presents, step.presents ? 1u : 0u);
        presents = OpenGlPresents(*device);
        ReadBack(*device);
        // Checked for skipped frames too: the back buffer must hold the right picture even when
        // nothing was presented.
        EXPECT_EQ(Pixel(static_cast<int>(step.x) + 1, 11), step.shown);
        EXPECT_EQ(Pixel(static_cast<int>(step.x) - 1, 11), 0xFFFFFFu);
    }
}

TEST_P(GlDeviceTest, AFrameWhoseStripsMovedShowsWhatTheWholeFrameDrawnAfreshShows) {
    // A stretched, blended background of many texels, a sprite and a plain quad over it; the
    // frames after the first move the sprite and recolour the quad, off the screen's middle so
    // that a rectangle upside down would miss them.
    std::unique_ptr<DeviceTexture> background = MakeTexture(64, 48, &PatternTexel);
    std::unique_ptr<DeviceTexture> sprite = MakeTexture(16, 16, &PatternTexel);
    device->SetRenderState(StateAlphaBlendEnable, 1);
    device->SetRenderState(StateSrcBlend, BlendSrcAlpha);
    device->SetRenderState(StateDestBlend, BlendInvSrcAlpha);
    // The background covers the screen at alpha 0xC0 over white. If a part of the old picture were
    // drawn over without being cleared first, the blend would come out different there. The filter
    // is switched within the frame, so a partial redraw has to follow state changes as well.
    auto frame = [&](float spriteX, std::uint32_t quadColour) {
        device->Clear(ClearTarget, 0x00FFFFFF, 1, 0);
        device->SetTextureStageState(0, StageMagFilter, FilterLinear);
        device->SetTexture(0, background.get());
        ScreenVertex stretched[4] = {{0, 0, 0, 1, 0xC0FFFFFFu, 0, 0},
                                     {0, 600, 0, 1, 0xC0FFFFFFu, 0, 1},
                                     {800, 0, 0, 1, 0xC0FFFFFFu, 1, 0},
                                     {800, 600, 0, 1, 0xC0FFFFFFu, 1, 1}};
        device->SetVertexShader(VertexScreenTextured);
        device->DrawPrimitiveUP(PrimitiveTriangleStrip, 2, stretched, sizeof(ScreenVertex));
        device->SetTextureStageState(0, StageMagFilter, FilterPoint);
        device->SetTexture(0, sprite.get());
        DrawSprite(spriteX, 100.5f, 16, 16, 0xA0FFFFFFu);
        device->SetTexture(0, nullptr);
        // Rows 420 to 470 would land on 130 to 180 if turned upside down, clear of where the quad
        // really is.
        const float quad[4][2] = {{500, 420}, {500, 470}, {530, 420}, {530, 470}};
        DrawPlain(quad, quadColour);
    };
    struct Step {
        float spriteX;
        std::uint32_t quadColour;
    };
    // The second step repeats the first, the third moves the sprite to a fraction of a pixel, the
    // fourth changes both sprite and quad, and the last moves the sprite back to the left past its
    // start.
    const Step steps[] = {{100, 0x80FF0000u},
                          {100, 0x80FF0000u},
                          {300.25f, 0x80FF0000u},
                          {310, 0x400000FFu},
                          {90, 0x400000FFu}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.spriteX);
        frame(step.spriteX, step.quadColour);
        ASSERT_EQ(device->Present(), DeviceOk);
        ReadBack(*device);
        // Kept as a copy, because the next ReadBack replaces pixels.
        std::vector<std::uint32_t> shown = pixels;
        // The same frame once more, drawn whole when it is read back.
        frame(step.spriteX, step.quadColour);
        // Read before the Present, so this picture does not come from the path under test and can
        // serve as the reference.
        ReadBack(*device);
        int mismatches = 0;
        for (std::size_t i = 0; i < pixels.size(); ++i) {
            if ((pixels[i] & 0xFFFFFFu) != (shown[i] & 0xFFFFFFu) && mismatches++ < 5)
                ADD_FAILURE() << "pixel " << i % 800 << "," << i / 800;
        }
        // Presents the reference frame too, so the next step is compared with a complete frame of
        // the same content.
        ASSERT_EQ(device->Present(), DeviceOk);
    }
}

TEST_P(GlDeviceTest, AnUnchangedFrameIsPresentedAgainAfterAnExposeOrAResize) {
    auto* sdl = static_cast<SDL_Window*>(NativeWindowSdl(window));
    // The commands are the same at each call, so a step that presents can owe it only to what
    // happened to the window.
    auto frame = [&] {
        device->Clear(ClearTarget, 0x00336699, 1, 0);
        return device->Present() == DeviceOk;
    };
    // The window's events arrive with the messages, as the main loop drains them.
    auto drainMessages = [] {
        // The loop needs no body: fetching the messages is what lets the window's events through,
        // and their content is of no interest here.
        Message message;
        while (PeekNativeMessage(message)) {
        }
    };
    auto expose = [&] {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = SDL_WINDOWEVENT_EXPOSED;
        // The event has to name this window, or it could not be told apart from one for another
        // window.
        event.window.windowID = SDL_GetWindowID(sdl);
        SDL_PushEvent(&event);
    };
    struct Step {
        const char* what;
        std::function<void()> between;
        bool presents;
    };
    // A frame that is just a Clear leaves no state behind, so the second one is already unchanged,
    // unlike the sprite frames above. Going back to 800 x 600 must present again, although that
    // size was shown before.
    const Step steps[] = {
        {"the first frame", {}, true},
        {"unchanged", {}, false},
        {"after an expose", expose, true},
        {"unchanged after it", {}, false},
        {"after a resize", [&] { SDL_SetWindowSize(sdl, 1000, 750); }, true},
        {"unchanged at the new size", {}, false},
        {"after the size came back", [&] { SDL_SetWindowSize(sdl, 800, 600); }, true},
        {"unchanged again", {}, false},
    };
    // The fixture's states make a first frame of their own.
    ASSERT_EQ(device->Present(), DeviceOk);
    // Counted after that extra Present, so the first step is judged by its own Clear.
    std::uint64_t presents = OpenGlPresents(*device);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        if (step.between)
            step.between();
        // Must come before the frame, so that the expose or resize is known when Present decides
        // whether to skip.
        drainMessages();
        ASSERT_TRUE(frame());
        EXPECT_EQ(OpenGlPresents(*device) - presents, step.presents ? 1u : 0u);
        presents = OpenGlPresents(*device);
    }
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(Dialects, GlDeviceTest, ::testing::ValuesIn(dialects),
                         [](const ::testing::TestParamInfo<Dialect>& info) {
                             // Names the runs Desktop and Es; without this function GoogleTest
                             // would number them.
                             return std::string(info.param.name);
                         });
