// MST\\G_BACK.mst: the table, 960 x 760, of which the screen shows the top-left 800 x 600.

#include <cmath>

#include "tools/mkdata/Canvas.h"
#include "tools/mkdata/Layout.h"
#include "tools/mkdata/Output.h"
#include "tools/mkdata/Palette.h"
#include "tools/mkdata/Pictures.h"
#include "tools/mkdata/TextLayout.h"
#include "tools/mkdata/Texts.h"

namespace {

// A sunken tray: darker felt with a soft inner shadow and a thin gold line.
void Tray(cairo_t* cr, const Box& b, double alpha) {
    RoundedRect(cr, b.x, b.y, b.w, b.h, 10);
    SetColour(cr, palette::FeltDark, alpha);
    cairo_fill(cr);
    RoundedRect(cr, b.x + 0.5, b.y + 0.5, b.w - 1, b.h - 1, 10);
    SetColour(cr, palette::Gold, 0.35);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

// A tray of two boxes, one wide strip and one narrower nook on its right end's side, drawn as
// one outline so no line runs between them.
void DiscardTray(cairo_t* cr, const Box& strip, const Box& nook, double alpha) {
    if (strip.x == nook.x && strip.w == nook.w && strip.y == nook.y)
        return Tray(cr, strip, alpha);
    bool below = nook.y >= strip.Bottom() - 0.5;
    const Box& top = below ? strip : nook;
    const Box& bottom = below ? nook : strip;
    auto outline = [&](double d) {
        cairo_new_path(cr);
        cairo_move_to(cr, top.x + d, top.y + d);
        cairo_line_to(cr, top.Right() - d, top.y + d);
        cairo_line_to(cr, top.Right() - d, top.Bottom() + (top.Right() < bottom.Right() ? d : -d));
        cairo_line_to(cr, bottom.Right() - d,
                      top.Bottom() + (top.Right() < bottom.Right() ? d : -d));
        cairo_line_to(cr, bottom.Right() - d, bottom.Bottom() - d);
        cairo_line_to(cr, bottom.x + d, bottom.Bottom() - d);
        cairo_line_to(cr, bottom.x + d, bottom.y + (bottom.x < top.x ? d : -d));
        cairo_line_to(cr, top.x + d, bottom.y + (bottom.x < top.x ? d : -d));
        cairo_close_path(cr);
    };
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    outline(0);
    SetColour(cr, palette::FeltDark, alpha);
    cairo_fill(cr);
    outline(0.5);
    SetColour(cr, palette::Gold, 0.35);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

void Felt(cairo_t* cr, int w, int h) {
    cairo_pattern_t* glow = cairo_pattern_create_radial(330, 300, 40, 400, 300, 560);
    cairo_pattern_add_color_stop_rgb(glow, 0, 0x2A / 255.0, 0x8C / 255.0, 0x58 / 255.0);
    cairo_pattern_add_color_stop_rgb(glow, 1, 0x0C / 255.0, 0x45 / 255.0, 0x2A / 255.0);
    cairo_set_source(cr, glow);
    cairo_paint(cr);
    cairo_pattern_destroy(glow);
    // The weave: a fine fixed lattice of faint diagonal threads, the same on every run.
    cairo_set_line_width(cr, 1);
    SetColour(cr, palette::White, 0.025);
    for (int d = -h; d < w; d += 6) {
        cairo_move_to(cr, d, 0);
        cairo_line_to(cr, d + h, h);
    }
    cairo_stroke(cr);
    SetColour(cr, 0x000000, 0.03);
    for (int d = 0; d < w + h; d += 6) {
        cairo_move_to(cr, d, 0);
        cairo_line_to(cr, d - h, h);
    }
    cairo_stroke(cr);
}

// The lacquered board the action buttons stand on, finished on its own since it shows before
// the buttons and their frame: a shadow on the felt, a bevelled rim, a sunken field with a gold
// inlay and a brass stud in each corner.
void ButtonBoard(cairo_t* cr, const Box& b) {
    const double x = b.x, y = b.y, w = b.w, h = b.h;
    RoundedRect(cr, x + 2, y + 4, w, h, 9);
    SetColour(cr, 0x000000, 0.35);
    cairo_fill(cr);
    RoundedRect(cr, x, y, w, h, 9);
    VerticalGradient(cr, y, y + h, Shade(palette::Wood, 0.25), palette::WoodDark);
    cairo_fill(cr);
    RoundedRect(cr, x + 1.5, y + 1.5, w - 3, h - 3, 8);
    SetColour(cr, palette::White, 0.18);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    RoundedRect(cr, x + 7, y + 7, w - 14, h - 14, 5);
    VerticalGradient(cr, y + 7, y + h - 7, palette::WoodDark, Shade(palette::WoodDark, -0.3));
    cairo_fill(cr);
    // Fine grain across the field.
    cairo_set_line_width(cr, 1);
    SetColour(cr, palette::Wood, 0.35);
    for (double gy = y + 14; gy < y + h - 10; gy += 9) {
        cairo_move_to(cr, x + 9, gy);
        cairo_curve_to(cr, x + w * 0.35, gy - 2, x + w * 0.65, gy + 2, x + w - 9, gy);
    }
    cairo_stroke(cr);
    RoundedRect(cr, x + 9.5, y + 9.5, w - 19, h - 19, 4);
    SetColour(cr, palette::Gold, 0.6);
    cairo_stroke(cr);
    for (int corner = 0; corner < 4; ++corner) {
        double cx = corner % 2 ? x + w - 4.5 : x + 4.5, cy = corner / 2 ? y + h - 4.5 : y + 4.5;
        cairo_arc(cr, cx, cy, 2.5, 0, 2 * M_PI);
        VerticalGradient(cr, cy - 2.5, cy + 2.5, 0xFFE9A0, palette::GoldDark);
        cairo_fill(cr);
    }
}

}  // namespace

void MakeTable(Output& out) {
    Canvas c(960, 760);
    cairo_t* cr = c.cr;
    Felt(cr, 960, 760);
    // Wooden rim around the visible table.
    cairo_rectangle(cr, 0, 0, 800, 600);
    cairo_rectangle(cr, 800 - 6, 6, -(800 - 12), 600 - 12);
    SetColour(cr, palette::Wood);
    cairo_fill(cr);
    cairo_rectangle(cr, 6.5, 6.5, 787, 587);
    SetColour(cr, palette::Gold, 0.8);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);

    using namespace layout;
    Tray(cr, OpponentHandTray, 0.55);
    Tray(cr, PlayerHandTray, 0.55);
    // Each side's discards in an L around the wall's tray.
    DiscardTray(cr, OpponentDiscardStrip, OpponentDiscardNook, 0.22);
    DiscardTray(cr, PlayerDiscardStrip, PlayerDiscardNook, 0.22);
    // The wall and its counter of draws left.
    Tray(cr, WallTray, 0.6);
    TextStyle label = Style(13, 0xCFE8D8, true);
    DrawTextIn(cr, out.texts.wallLeft, WallLabel, label, 4);
    // The opponent's corner, where the standing picture appears.
    cairo_pattern_t* spot = cairo_pattern_create_radial(668, 300, 10, 668, 300, 140);
    cairo_pattern_add_color_stop_rgba(spot, 0, 1, 0.95, 0.8, 0.18);
    cairo_pattern_add_color_stop_rgba(spot, 1, 1, 0.95, 0.8, 0);
    cairo_set_source(cr, spot);
    cairo_arc(cr, 668, 300, 140, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(spot);
    // A cushion for the cat to sit on.
    cairo_save(cr);
    cairo_translate(cr, 668, 402);
    cairo_scale(cr, 1.0, 0.28);
    cairo_arc(cr, 0, 0, 92, 0, 2 * M_PI);
    cairo_restore(cr);
    VerticalGradient(cr, 376, 428, 0xB8324A, 0x7A1A2C);
    cairo_fill(cr);
    ::ButtonBoard(cr, layout::ButtonBoard);
    out.Mst("MST/G_BACK.mst", c);
}
