// The mouse pointer and the debug overlay's digit strip.

#include <vector>

#include "tools/mkdata/Canvas.h"
#include "tools/mkdata/Digits.h"
#include "tools/mkdata/Output.h"
#include "tools/mkdata/Palette.h"
#include "tools/mkdata/Pictures.h"

namespace {

// An arrow whose tip is the hot spot, 5 pixels into the 32 x 32 cell.
void Pointer(cairo_t* cr, double ox, std::uint32_t fill, double push) {
    // `ox` is the left edge of the cell, so the second pointer, at 32, has its tip at x = 37.
    // `push` moves the whole arrow down and right.
    double x = ox + 5 + push, y = 5 + push;
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x, y + 21);
    cairo_line_to(cr, x + 5.5, y + 16);
    cairo_line_to(cr, x + 9.5, y + 24);
    cairo_line_to(cr, x + 13, y + 22.5);
    cairo_line_to(cr, x + 9, y + 14.5);
    cairo_line_to(cr, x + 16, y + 14.5);
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    SetColour(cr, palette::Ink);
    cairo_set_line_width(cr, 2.5);
    // The outline goes first and keeps the path; the fill then covers its inner half, leaving
    // about 1.25 pixels of ink outside the shape.
    cairo_stroke_preserve(cr);
    VerticalGradient(cr, y, y + 24, Shade(fill, 0.5), fill);
    cairo_fill(cr);
}

}  // namespace

void MakeCursor(Output& out) {
    Canvas c(64, 32);
    Pointer(c.cr, 0, palette::White, 0);
    Pointer(c.cr, 32, palette::Gold, 0);
    out.Mst("SYSTEM/CURSOR.mst", c);
}

void MakeDebugFont(Output& out) {
    Canvas c(132, 20);
    DigitLook look;
    look.top = 0xFFFF60;
    look.bottom = 0xFFD000;
    look.outline = 0x000000;
    look.outlineWidth = 1.5;
    look.sizeFactor = 0.9;
    DrawDigitStrip(c.cr, 0, 0, 12, 20, look);
    // Uncompressed true-colour TGA, 32 bits, rows from the top (descriptor bit 5).
    std::vector<std::uint8_t> rgba = c.Rgba();
    // Width and height are little-endian 16-bit values, here 132 and 20, and must match the canvas
    // above.
    std::vector<std::uint8_t> file = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 132, 0, 20, 0, 32, 0x28};
    // TGA stores blue first, so red and blue trade places while green and alpha keep theirs.
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        file.push_back(rgba[i + 2]);
        file.push_back(rgba[i + 1]);
        file.push_back(rgba[i]);
        file.push_back(rgba[i + 3]);
    }
    // The two calls give different files, "DEBUG.TGA" and "DEBUG.TGA.png".
    out.SheetBytes("DEBUG.TGA", file);
    out.Sheet("DEBUG.TGA", c);
}
