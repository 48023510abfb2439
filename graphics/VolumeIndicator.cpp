/*
 * Draws the volume panel as flat blended rectangles, backing first, then cells, then the mute bar;
 * FillRect relies on the device states DrawVolumeIndicator sets beforehand, and with depth off the
 * call order decides what covers what.
 */
#include "graphics/VolumeIndicator.h"

#include "graphics/Renderer.h"
#include "graphics/Vertices.h"

namespace {

constexpr int Cells = 10;
// On the 800-pixel-wide screen the panel ends at 788, leaving 12 pixels at the right as at the
// top.
constexpr float PanelX = 604, PanelY = 12, PanelWidth = 184, PanelHeight = 28;
constexpr float CellWidth = 14, CellHeight = 16, CellGap = 3.5f;

void FillRect(GraphicsDevice& device, float x, float y, float width, float height,
              std::uint32_t rgb, float opacity) {
    std::uint32_t colour = AlphaByte(opacity) << 24 | (rgb & 0xFFFFFFu);
    // Left pair, then right pair: the strip's two triangles share a diagonal and fill the
    // rectangle.
    PlainVertex corners[4] = {{x, y, 0, 1, colour},
                              {x, y + height, 0, 1, colour},
                              {x + width, y, 0, 1, colour},
                              {x + width, y + height, 0, 1, colour}};
    device.DrawPrimitiveUP(PrimitiveTriangleStrip, 2, corners, sizeof(PlainVertex));
}

}  // namespace

void DrawVolumeIndicator(Renderer& renderer, int level, bool muted, float opacity) {
    GraphicsDevice* device = renderer.Device();
    if (!device || opacity <= 0.0f)
        return;
    device->SetTexture(0, nullptr);
    device->SetVertexShader(VertexScreenPlain);
    device->SetRenderState(StateZEnable, 0);
    device->SetRenderState(StateAlphaBlendEnable, 1);
    device->SetRenderState(StateSrcBlend, BlendSrcAlpha);
    device->SetRenderState(StateDestBlend, BlendInvSrcAlpha);
    FillRect(*device, PanelX, PanelY, PanelWidth, PanelHeight, 0x202020, opacity * 0.75f);
    // Rounds to the nearest cell, halves up: level 4 gives 90 / 100 = 0 lit cells, 5 gives 1, 95
    // gives all ten.
    int lit = (level * Cells + 50) / 100;
    for (int i = 0; i < Cells; ++i) {
        float x = PanelX + 8 + i * (CellWidth + CellGap);
        std::uint32_t rgb = i >= lit ? 0x505050 : (muted ? 0x909090 : 0xFFFFFF);
        FillRect(*device, x, PanelY + 6, CellWidth, CellHeight, rgb, opacity);
    }
    if (muted)
        FillRect(*device, PanelX + 6, PanelY + 12, PanelWidth - 12, 4, 0xE03030, opacity);
}
