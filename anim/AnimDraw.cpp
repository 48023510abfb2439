// Drawing the evaluated tracks: one textured, scaled, turned, translucent quad per visible part,
// straight on the device, about the part's pivot.

#include <cmath>

#include "anim/AnimData.h"
#include "graphics/SpriteRegion.h"
#include "graphics/Vertices.h"

namespace {

constexpr float DegreesToRadians = 0.01745328f;

// Sums of a file's integers are formed in 64 bits: they may lie anywhere in 32.
float Sum(std::int64_t a, std::int64_t b) {
    return static_cast<float>(a + b);
}

}  // namespace

// Any value may come in: 127.5 gives 127, 256 gives 0 and -1 gives 255.
std::uint32_t AlphaLowByte(double value) {
    double whole = std::trunc(value);
    // Written as a negated range test so that a NaN, which fails every comparison, is turned away
    // too; casting such values to an integer would be undefined.
    if (!(whole > -2147483648.0 && whole < 2147483648.0))
        return 0;
    return static_cast<std::uint32_t>(static_cast<std::int32_t>(whole)) & 0xFF;
}

// Reads only the state Evaluate left in each track, so Evaluate has to run first for the frame
// wanted. Tracks are submitted in their stored order.
int AnimData::Draw(GraphicsDevice* device, float x, float y, float scaleX, float scaleY) {
    if (!device)
        return 1;
    for (const AnimTrack& track : tracks) {
        const AnimKey& s = track.state;
        if (!s.visible)
            continue;
        // A damaged file may name a part or texture that is not there: that part is not drawn.
        if (track.part < 0 || static_cast<std::size_t>(track.part) >= parts.size())
            continue;
        const AnimPart& p = parts[static_cast<std::size_t>(track.part)];
        if (p.texture < 0 || static_cast<std::size_t>(p.texture) >= textures.size())
            continue;
        // AddTexture enters an entry only with a loaded slot, so the pointer is not tested here.
        const TextureSlot& slot = *textures[static_cast<std::size_t>(p.texture)].slot;
        auto w = static_cast<float>(slot.surfaceWidth);
        auto h = static_cast<float>(slot.surfaceHeight);

        // Corners are measured from the pivot, which leaves it fixed under scaling and turning:
        // width 64 with pivotX 32 spans -32 to 32. Widening comes before the negation because the
        // lowest 32-bit value has no positive counterpart.
        auto left = static_cast<float>(-std::int64_t(p.pivotX));
        auto top = static_cast<float>(-std::int64_t(p.pivotY));
        float right = Sum(-std::int64_t(p.pivotX), p.width);
        float bottom = Sum(-std::int64_t(p.pivotY), p.height);
        // Source pixels become fractions of the surface: srcX 64 and width 32 on a 256-wide
        // surface give 0.25 to 0.375.
        float u0 = static_cast<float>(p.srcX) / w, u1 = Sum(p.srcX, p.width) / w;
        float v0 = static_cast<float>(p.srcY) / h, v1 = Sum(p.srcY, p.height) / h;
        ScreenVertex quad[4] = {
            {left, top, 0, 1, 0, u0, v0},
            {left, bottom, 0, 1, 0, u0, v1},
            {right, top, 0, 1, 0, u1, v0},
            {right, bottom, 0, 1, 0, u1, v1},
        };
        std::uint32_t color = (AlphaLowByte(s.alpha * 255.0f) << 24) | (colour & 0xFFFFFF);
        float angle = s.rotation * DegreesToRadians;
        for (ScreenVertex& vertex : quad) {
            // Scaling comes before the turn, so unequal scaleX and scaleY stretch the part along
            // its own axes. The track's position, added below, is not scaled.
            float px = vertex.x * scaleX * s.scale;
            float py = vertex.y * scaleY * s.scale;
            RotateScale(px, py, 1.0f, 1.0f, angle);
            vertex.x = x + s.x - 0.5f + px;
            vertex.y = y + s.y - 0.5f + py;
            vertex.color = color;
        }
        // Set for each part because `additive` can differ between tracks; the last part's blend
        // stays on the device afterwards.
        device->SetRenderState(StateDestBlend, s.additive ? BlendOne : BlendInvSrcAlpha);
        device->SetTexture(0, slot.Texture());
        device->SetVertexShader(VertexScreenTextured);
        device->DrawPrimitiveUP(PrimitiveTriangleStrip, 2, quad, sizeof(ScreenVertex));
    }
    return 1;
}

int AnimData::DrawUniform(GraphicsDevice* device, float x, float y, float scale) {
    return Draw(device, x, y, scale, scale);
}
