// Numbers drawn glyph by glyph from a strip of digit cells.

#include "graphics/Renderer.h"
#include "graphics/Vertices.h"

// Splits the value into decimal digits, highest first, and draws one quad per character. It binds
// its own texture but does not begin a frame, so the caller needs one open. A textureOverride
// takes the place of the style's slot, which is then not checked at all.
int Renderer::DrawNumber(const NumberStyle& style, std::int64_t value, float x, float y,
                         float alpha, float scale, TextureSlot* textureOverride) {
    if (!device || deviceLost)
        return 0;
    const TextureSlot* slot = textureOverride;
    if (!slot) {
        if (style.slot < 0 || style.slot >= SlotCount || !slots[style.slot].Texture())
            return 0;
        slot = &slots[style.slot];
    }
    if (!slot->Texture())
        return 0;

    // The magnitude in unsigned arithmetic, so the most negative value has one too.
    bool negative = value < 0;
    std::uint64_t rest =
        negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    int count = negative ? 1 : 0;
    std::uint64_t power = 1;
    // Counts the digits and leaves power at the first power of ten above the magnitude. For 305 it
    // runs 1, 10, 100, 1000 with a count of 3, and the step back below gives 100, the weight of
    // the leading digit.
    while (rest >= power) {
        ++count;
        if (power > UINT64_MAX / 10)
            break;  // 10^19 would not fit: the leading digit is found
        power *= 10;
    }
    // Zero never enters the loop above, so its single digit is set here, with power still 1.
    if (rest == 0) {
        count = 1;
    } else if (rest < power) {
        power /= 10;
    }

    device->SetTexture(0, slot->Texture());
    device->SetVertexShader(VertexScreenTextured);
    int align = style.align & 0xFFFF;
    if (align < 0 || align > 2)
        return 0;
    bool downward = (style.align & 0x10000) != 0;

    auto gw = static_cast<float>(style.glyphWidth), gh = static_cast<float>(style.glyphHeight);
    float s = scale;
    std::uint32_t color = AlphaByte(alpha) << 24 | 0xFFFFFF;
    auto sw = static_cast<float>(slot->surfaceWidth), sh = static_cast<float>(slot->surfaceHeight);
    for (int i = 0; i < count; ++i) {
        int cell;
        // The minus sign is the cell after the ten digits. It leaves rest and power alone, so the
        // next pass still starts at the leading digit.
        if (i == 0 && negative) {
            cell = 10;
        } else {
            // With 305 and power 100 this takes 3 and leaves 5, then 0 at power 10, then 5 at
            // power 1. Power then becomes 0, but the loop ends before dividing by it.
            cell = static_cast<int>(rest / power);
            rest -= static_cast<std::uint64_t>(cell) * power;
            power /= 10;
        }
        auto fi = static_cast<float>(i), fcount = static_cast<float>(count);
        float dx = fi * gw * s, dy = 0.0f;
        // Centring moves the number on both axes, while right alignment moves it only sideways.
        // Three glyphs 10 wide at scale 2 span 60, so the first starts at -30 when centred and at
        // -60 when right-aligned.
        if (align == 1) {
            dx = fi * gw * s - gw * fcount * s * 0.5f;
            dy = -gh * s * 0.5f;
        } else if (align == 2) {
            dx = fi * gw * s - gw * fcount * s;
        }
        int left = style.stripX + (downward ? 0 : cell * style.glyphWidth);
        int top = style.stripY + (downward ? cell * style.glyphHeight : 0);
        float u0 = (static_cast<float>(left) + texelOffset) / sw;
        float u1 = (static_cast<float>(left + style.glyphWidth) + texelOffset) / sw;
        float v0 = (static_cast<float>(top) + texelOffset) / sh;
        float v1 = (static_cast<float>(top + style.glyphHeight) + texelOffset) / sh;
        ScreenVertex v[4] = {
            {-gw / 2, -gh / 2, 0, 1, color, u0, v0},
            {-gw / 2, gh / 2, 0, 1, color, u0, v1},
            {gw / 2, -gh / 2, 0, 1, color, u1, v0},
            {gw / 2, gh / 2, 0, 1, color, u1, v1},
        };
        // Glyphs are never turned: only scaled about their centre.
        for (ScreenVertex& vertex : v) {
            // The added half glyph undoes the centring of the quad: 10 wide at scale 2, the left
            // edge is -5 * 2 + 10 = 0, so it lands exactly on dx + x.
            vertex.x = vertex.x * s + (gw * s * 0.5f + dx + x);
            vertex.y = vertex.y * s + (gh * s * 0.5f + dy + y);
        }
        device->DrawPrimitiveUP(PrimitiveTriangleStrip, 2, v, sizeof(ScreenVertex));
    }
    return 1;
}
