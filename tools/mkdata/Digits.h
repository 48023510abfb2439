#pragma once
// Digit strips: cells "0" to "9" and a minus sign side by side, as number drawing cuts them.

#include <cairo.h>

#include <cstdint>

struct DigitLook {
    std::uint32_t top = 0xFFFFFF;  // fill gradient, top to bottom
    std::uint32_t bottom = 0xFFFFFF;
    std::uint32_t outline = 0x000000;
    double outlineWidth = 2;
    double sizeFactor = 0.95;  // glyph height as a share of the cell height
    bool plate = false;        // each cell filled with the outline colour, so it reads anywhere
};

// Eleven cells of w x h starting at (x, y).
void DrawDigitStrip(cairo_t* cr, double x, double y, double w, double h, const DigitLook& look);
