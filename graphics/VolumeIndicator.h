#pragma once
// The master volume shown for a moment after the player changes it: a row of ten cells in the
// top right corner over the picture, drawn last like the frame-rate overlay.

class Renderer;

// `level` 0 to 100; a muted volume shows its cells grey under a red bar. `opacity` 0 to 1.
void DrawVolumeIndicator(Renderer& renderer, int level, bool muted, float opacity);
