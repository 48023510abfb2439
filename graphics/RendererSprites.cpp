// Sprite regions: definition and drawing in screen mode (back-buffer pixels) and world mode
// (through the camera, one pixel = 0.001 world units).

#include <cmath>

#include "graphics/Renderer.h"
#include "graphics/Vertices.h"

namespace {
constexpr float HalfTurn = 3.14159f;
constexpr float PixelToWorld = 0.001f;
}  // namespace

// Both scaled values are saved before x is overwritten, because y needs the old x as well. For (1,
// 0) with scale 2 and a quarter turn the result is about (0, 2).
void RotateScale(float& x, float& y, float scaleX, float scaleY, float angle) {
    float sx = scaleX * x, sy = scaleY * y;
    float c = std::cos(angle), s = std::sin(angle);
    x = sx * c - sy * s;
    y = sx * s + sy * c;
}

// Redefining a region also resets its opacity, scale and angle, so SetRegionAppearance has to come
// afterwards. The slot number is stored unchecked and tested by DrawRegion, which lets a region be
// defined before its texture is loaded. An x of 10 and a width of 32 give a right edge of 42.
int Renderer::DefineRegion(int id, int slot, int x, int y, int width, int height) {
    if (id < 0 || id >= RegionCount)
        return 0;
    SpriteRegion& region = regions[id];
    region.defined = 1;
    region.slot = slot;
    region.left = x;
    region.top = y;
    region.right = x + width;
    region.bottom = y + height;
    region.alpha = 1.0f;
    region.scaleX = region.scaleY = 1.0f;
    region.angle = 0.0f;
    return 1;
}

int Renderer::SetRegionAppearance(int id, float alpha, float scale, float angle) {
    if (id < 0 || id >= RegionCount || !regions[id].defined)
        return 0;
    SpriteRegion& region = regions[id];
    region.alpha = alpha;
    region.scaleX = region.scaleY = scale;
    region.angle = angle;
    return 1;
}

// An unknown mode returns 0 and leaves the current one in force.
int Renderer::SetDrawMode(int mode) {
    if (mode != ScreenDrawMode && mode != WorldDrawMode)
        return 0;
    drawMode = mode;
    return 1;
}

// Checks everything the draw depends on before touching the device. The slot needs a texture even
// when bindTexture is not 1, since its surface size scales the texture coordinates.
int Renderer::DrawRegion(int id, float x, float y, float z, int bindTexture, int autoBegin) {
    if (!device || deviceLost)
        return 0;
    if (id < 0 || id >= RegionCount)
        return 0;
    const SpriteRegion& region = regions[id];
    if (!region.defined || region.slot < 0 || region.slot >= SlotCount)
        return 0;
    const TextureSlot& slot = slots[region.slot];
    if (!slot.Texture())
        return 0;
    // Opens a frame only if none is open. Nothing in this method ends it, so that stays with the
    // caller.
    if (!inScene && autoBegin == 1)
        BeginFrame(1);
    // Any other value keeps the texture bound earlier, so a run of regions from one slot can share
    // a single bind.
    if (bindTexture == 1) {
        device->SetRenderState(StateLighting, 0);
        device->SetTexture(0, slot.Texture());
    }
    if (drawMode == ScreenDrawMode) {
        DrawScreenRegion(region, slot, x, y);
    } else if (drawMode == WorldDrawMode) {
        DrawWorldRegion(region, slot, x, y, z);
    }
    return 1;
}

// The quad starts at its own top left corner, so scaling and turning happen about that corner,
// which then lands on (x, y).
void Renderer::DrawScreenRegion(const SpriteRegion& region, const TextureSlot& slot, float x,
                                float y) {
    auto w = static_cast<float>(region.right - region.left);
    auto h = static_cast<float>(region.bottom - region.top);
    std::uint32_t color = AlphaByte(region.alpha) << 24 | (spriteTint & 0xFFFFFF);
    auto sw = static_cast<float>(slot.surfaceWidth), sh = static_cast<float>(slot.surfaceHeight);
    float u0 = (static_cast<float>(region.left) + texelOffset) / sw;
    float u1 = (static_cast<float>(region.right) + texelOffset) / sw;
    float v0 = (static_cast<float>(region.top) + texelOffset) / sh;
    float v1 = (static_cast<float>(region.bottom) + texelOffset) / sh;
    ScreenVertex v[4] = {
        {0, 0, 0, 1, color, u0, v0},
        {0, h, 0, 1, color, u0, v1},
        {w, 0, 0, 1, color, u1, v0},
        {w, h, 0, 1, color, u1, v1},
    };
    for (ScreenVertex& vertex : v) {
        // Screen y grows downward, where a positive angle would turn clockwise. Negating it gives
        // the counter-clockwise turn that regions promise.
        RotateScale(vertex.x, vertex.y, region.scaleX, region.scaleY, -region.angle);
        vertex.x += x;
        vertex.y += y;
        vertex.z = 0.0f;
    }
    device->SetVertexShader(VertexScreenTextured);
    device->DrawPrimitiveUP(PrimitiveTriangleStrip, 2, v, sizeof(ScreenVertex));
}

void Renderer::DrawWorldRegion(const SpriteRegion& region, const TextureSlot& slot, float x,
                               float y, float z) {
    auto w = static_cast<float>(region.right - region.left);
    auto h = static_cast<float>(region.bottom - region.top);
    std::uint32_t color = AlphaByte(region.alpha) << 24 | 0xFFFFFF;
    auto sw = static_cast<float>(slot.surfaceWidth), sh = static_cast<float>(slot.surfaceHeight);
    float u0 = static_cast<float>(region.left) / sw, u1 = static_cast<float>(region.right) / sw;
    float v0 = static_cast<float>(region.top) / sh, v1 = static_cast<float>(region.bottom) / sh;
    // The quad is laid out to the left and upward of the origin. The half turn in the matrix below
    // carries corner (-w, h) to (w, -h), so the picture ends up right and down from its position
    // in a world where y points up.
    WorldVertex v[4] = {
        {0, h, 0, color, u0, v1},
        {-w, h, 0, color, u1, v1},
        {0, 0, 0, color, u0, v0},
        {-w, 0, 0, color, u1, v0},
    };
    // Scales, turns, then moves: moving before the turn would swing the sprite around the screen
    // centre. The centre becomes the origin and y is flipped, so on a 640 x 480 screen (420, 140)
    // goes to (0.1, 0.1).
    Matrix world = MatrixMultiply(
        MatrixMultiply(
            MatrixScaling(region.scaleX * PixelToWorld, region.scaleY * PixelToWorld, PixelToWorld),
            MatrixRotationZ(region.angle + HalfTurn)),
        MatrixTranslation((x - static_cast<float>(screenWidth >> 1)) * PixelToWorld,
                          (static_cast<float>(screenHeight >> 1) - y) * PixelToWorld,
                          z * PixelToWorld));
    device->SetTransform(TransformWorld, world);
    device->SetVertexShader(VertexWorldTextured);
    device->DrawPrimitiveUP(PrimitiveTriangleStrip, 2, v, sizeof(WorldVertex));
}
