#pragma once
// A numbered rectangle of a picture in a texture slot, with the look it is drawn with.

#include <cstdint>

struct SpriteRegion {
    std::int32_t defined = 0;
    std::int32_t slot = 0;
    std::int32_t left = 0, top = 0, right = 0, bottom = 0;  // right and bottom exclusive
    float alpha = 1.0f;
    float scaleX = 1.0f, scaleY = 1.0f;
    float angle = 0.0f;  // radians, counter-clockwise on the screen
};

// Scales (x, y) by (scaleX, scaleY), then turns it by `angle` radians.
void RotateScale(float& x, float& y, float scaleX, float scaleY, float angle);

// A strip of digit cells "0" to "9" and a minus sign, and how numbers are aligned on it.
struct NumberStyle {
    std::int32_t slot = 0;
    std::int32_t align = 0;  // low 16 bits: 0 left, 1 centre, 2 right; bit 16: cells run down
    std::int32_t stripX = 0, stripY = 0;
    std::int32_t glyphWidth = 0, glyphHeight = 0;
    std::int32_t reserved = 0;
};
