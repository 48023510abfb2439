/*
 * Draws text or a framed panel into a cell taken from the caller's atlas, and builds key lists for
 * fades and sparkles. The caller joins the two, making a part from the cell and giving its track
 * the keys. The lists do not sort or check frames, so the timings passed must leave them in order.
 */
#include <cmath>

#include "tools/mkdata/Animations.h"
#include "tools/mkdata/Palette.h"
#include "tools/mkdata/TextLayout.h"

Cell TextCell(Atlas& atlas, const std::string& text, const TextStyle& style, int margin) {
    Box ink;
    {
        TextBlock block(atlas.Cr(), text, style);
        ink = block.ink;
    }
    // Ink 40.2 wide with margin 4 takes 41 + 8 = 49 pixels.
    Cell cell = atlas.Take(static_cast<int>(std::ceil(ink.w)) + 2 * margin,
                           static_cast<int>(std::ceil(ink.h)) + 2 * margin);
    Box frame{static_cast<double>(cell.x), static_cast<double>(cell.y), static_cast<double>(cell.w),
              static_cast<double>(cell.h)};
    // Stored relative to the cell, so callers can move it to wherever the part is shown.
    cell.ink = DrawTextIn(atlas.Cr(), text, frame, style, margin).Moved(-cell.x, -cell.y);
    return cell;
}

Cell PanelCell(Atlas& atlas, int w, int h, double alpha) {
    Cell cell = atlas.Take(w, h);
    cairo_t* cr = atlas.Cr();
    RoundedRect(cr, cell.x + 2, cell.y + 2, w - 4, h - 4, 16);
    SetColour(cr, palette::Night, alpha);
    cairo_fill_preserve(cr);
    SetColour(cr, palette::Gold, 0.9);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    return cell;
}

std::vector<AmkKeyRecord> FadeInOut(double x, double y, int in, int fade, int out) {
    std::vector<AmkKeyRecord> keys;
    // At 0 the hidden key would share its frame with the next.
    if (in > 0)
        keys.push_back(Hidden(0, x, y));
    keys.push_back(Key(in, x, y, 1, 0, 0));
    keys.push_back(Key(in + fade, x, y, 1, 0, 1));
    // A negative `out` ends the list at full alpha; 60, 25, 190 gives keys at 60, 85, 165, 190,
    // 191.
    if (out >= 0) {
        keys.push_back(Key(out - fade, x, y, 1, 0, 1));
        keys.push_back(Key(out, x, y, 1, 0, 0));
        keys.push_back(Hidden(out + 1, x, y));
    }
    return keys;
}

std::vector<AmkKeyRecord> Twinkle(double x, double y, int at, double size, bool additive) {
    std::vector<AmkKeyRecord> keys = {Hidden(0, x, y), Key(at, x, y, 0.2 * size, 0, 1, ease::Out),
                                      Key(at + 14, x, y, size, 60, 1),
                                      Key(at + 34, x, y, 0.3 * size, 150, 0),
                                      Hidden(at + 35, x, y)};
    // Leaves out the hidden keys at both ends.
    for (std::size_t i = 1; i + 1 < keys.size(); ++i)
        keys[i].additive = additive ? 1 : 0;
    return keys;
}
