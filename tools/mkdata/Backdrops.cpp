// The title's scrolling pattern and the full-screen pictures of the story, ending and notice.

#include <cmath>

#include "tools/mkdata/Canvas.h"
#include "tools/mkdata/Cat.h"
#include "tools/mkdata/Emblems.h"
#include "tools/mkdata/Layout.h"
#include "tools/mkdata/Output.h"
#include "tools/mkdata/Palette.h"
#include "tools/mkdata/Pictures.h"
#include "tools/mkdata/TextLayout.h"
#include "tools/mkdata/Texts.h"

namespace {

// One 160 x 160 cell of the title pattern: waves of blue with a tile emblem in the middle.
void TitleCell(cairo_t* cr) {
    // The cell has to join itself without a seam when it is repeated, so whatever crosses one edge
    // must continue at the opposite edge.
    SetColour(cr, 0x212C66);
    cairo_paint(cr);
    // Overlapping wave arcs (seigaiha), every 40 pixels, wrapping at the cell's edges.
    cairo_set_line_width(cr, 2);
    // The pattern repeats every 40 pixels both ways, as odd rows are shifted by half a step, and
    // 160 is four such steps. Rows and columns start before the cell and end past it so that arcs
    // cut by an edge are drawn on both sides. Row -1 counts as odd too, since -1 % 2 is -1 and not
    // zero.
    for (int row = -1; row <= 8; ++row) {
        for (int col = -1; col <= 4; ++col) {
            double cx = col * 40 + (row % 2 ? 20 : 0);
            double cy = row * 20;
            for (int ring = 3; ring >= 1; --ring) {
                cairo_arc(cr, cx, cy, ring * 6.5, M_PI, 2 * M_PI);
                cairo_arc_negative(cr, cx, cy, 0.1, 2 * M_PI, M_PI);
                cairo_close_path(cr);
            }
            cairo_new_path(cr);
            for (int ring = 3; ring >= 1; --ring) {
                // The angles from pi to 2 pi give the upper half, because y grows downward. The
                // radii are 20.5, 14 and 7.5, so the outer rings of neighbours 40 pixels apart
                // just meet. Each ring is stroked by itself, or a line would join it to the next.
                cairo_arc(cr, cx, cy + 20, ring * 6.5 + 1, M_PI, 2 * M_PI);
                SetColour(cr, 0x3A4C9A, 0.55);
                cairo_stroke(cr);
            }
        }
    }
    cairo_arc(cr, 80, 80, 30, 0, 2 * M_PI);
    SetColour(cr, 0x1B2458, 0.9);
    cairo_fill_preserve(cr);
    SetColour(cr, palette::Gold, 0.7);
    cairo_stroke(cr);
    StarPath(cr, 80, 82, 18, 7.5);
    SetColour(cr, palette::Gold, 0.8);
    cairo_fill(cr);
    // The emblem at the corners is split over four cells: each cell shows a quarter, and the
    // repeated pattern puts the quarters together. Corner 1 is (160, 0) and corner 2 is (0, 160).
    // All four must therefore be drawn alike.
    for (int corner = 0; corner < 4; ++corner) {
        double x = corner % 2 ? 160 : 0, y = corner / 2 ? 160 : 0;
        cairo_arc(cr, x, y, 16, 0, 2 * M_PI);
        SetColour(cr, 0x212C66);
        cairo_fill(cr);
        // The emblem is drawn opaque into a group and then faded as a whole. Fading its shapes one
        // by one would let the overlaps of the blossom's petals show through.
        cairo_push_group(cr);
        DrawEmblem(cr, 8, x, y, 12);
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, 0.45);
    }
}

void Sky(cairo_t* cr, std::uint32_t top, std::uint32_t bottom) {
    VerticalGradient(cr, 0, 600, top, bottom);
    cairo_paint(cr);
}

// Expects maxY to be at least 1, as it is cut to an integer and used as a divisor. The generator
// starts afresh on each call and each star takes four numbers, so two skies share the column, size
// and opacity of their first stars and differ in height.
void Stars(cairo_t* cr, int count, double maxY) {
    // A fixed little generator: the same sky on every run.
    std::uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        // The lowest bits of such a generator repeat after a few steps, so they are dropped. The
        // first call turns the seed into 3554416254 and returns 56342, which puts the first star
        // at x = 342.
        return (seed >> 8) & 0xFFFF;
    };
    for (int i = 0; i < count; ++i) {
        double x = next() % 800, y = next() % static_cast<int>(maxY);
        double r = 0.6 + (next() % 100) / 70.0;
        cairo_arc(cr, x, y, r, 0, 2 * M_PI);
        SetColour(cr, 0xFFF6D8, 0.4 + (next() % 60) / 100.0);
        cairo_fill(cr);
    }
}

// The weights 0.6 and 0.4 add up to 1, so the ridge stays within `height` of `base`: base 430 and
// height 40 keep it between 390 and 470. The shape reaches down to the lower edge, so nearer hills
// must be drawn after farther ones.
void Hills(cairo_t* cr, double base, std::uint32_t colour, double phase, double height) {
    cairo_move_to(cr, 0, 600);
    for (int x = 0; x <= 800; x += 10)
        cairo_line_to(cr, x,
                      base - height * (0.6 * std::sin(x / 130.0 + phase) +
                                       0.4 * std::sin(x / 57.0 + phase * 2.0)));
    cairo_line_to(cr, 800, 600);
    cairo_close_path(cr);
    SetColour(cr, colour);
    cairo_fill(cr);
}

void Moon(cairo_t* cr, double x, double y, double r) {
    // The halo starts at the rim of the disc and keeps its colour while its opacity falls to 0 at
    // three radii, so it ends without a visible edge.
    cairo_pattern_t* halo = cairo_pattern_create_radial(x, y, r, x, y, r * 3);
    cairo_pattern_add_color_stop_rgba(halo, 0, 1, 0.97, 0.85, 0.35);
    cairo_pattern_add_color_stop_rgba(halo, 1, 1, 0.97, 0.85, 0);
    cairo_set_source(cr, halo);
    cairo_arc(cr, x, y, r * 3, 0, 2 * M_PI);
    cairo_fill(cr);
    // This gives up only the reference held here; the context keeps its own while the halo is its
    // source.
    cairo_pattern_destroy(halo);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    SetColour(cr, 0xFFF4CF);
    cairo_fill(cr);
}

void CaptionBox(cairo_t* cr, const std::string& text) {
    RoundedRect(cr, 60, 470, 680, 100, 14);
    SetColour(cr, palette::Night, 0.78);
    cairo_fill_preserve(cr);
    SetColour(cr, palette::Gold, 0.9);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    TextStyle style = Style(26, palette::Paper, true);
    // The text's frame lies one pixel inside the box, which is the half of the 2 pixel border that
    // falls inward.
    DrawTextIn(cr, text, {61, 471, 678, 98}, style, 8);
}

}  // namespace

void MakeTitleBack(Output& out) {
    Canvas cell(160, 160);
    TitleCell(cell.cr);
    // This is 800 x 600 plus one cell of 160 each way, so a view of that size can slide by a whole
    // cell and show the same picture again.
    Canvas c(960, 760);
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(cell.surface);
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
    cairo_set_source(c.cr, pattern);
    cairo_paint(c.cr);
    cairo_pattern_destroy(pattern);
    out.Mst("MST/T_BACK.mst", c);
}

void MakeSceneBacks(Output& out) {
    {
        // The story: dusk over the hills, the moon rising.
        Canvas c(800, 600);
        Sky(c.cr, 0x1E2A5E, 0xE9956A);
        Stars(c.cr, 90, 260);
        Moon(c.cr, 690, 64, 34);
        Hills(c.cr, 430, 0x3B3F6E, 0.5, 40);
        Hills(c.cr, 490, 0x262A4C, 2.1, 30);
        Hills(c.cr, 550, 0x171A33, 4.0, 20);
        out.Mst("MST/C_BACK.mst", c);
    }
    {
        // The ending, first picture: the cat has lost and bows.
        Canvas c(800, 600);
        Sky(c.cr, 0xF7D9A8, 0xE48A63);
        Hills(c.cr, 470, 0xC96F52, 1.0, 25);
        // The circle becomes an ellipse of half-axes 160 and 48. The path keeps its shape after
        // the restore, so the fill and the cat are drawn unscaled. Its lower end at 468 stays just
        // above the caption box at 470.
        cairo_save(c.cr);
        cairo_translate(c.cr, 400, 420);
        cairo_scale(c.cr, 1.0, 0.3);
        cairo_arc(c.cr, 0, 0, 160, 0, 2 * M_PI);
        cairo_restore(c.cr);
        SetColour(c.cr, 0xB8324A);
        cairo_fill(c.cr);
        DrawCat(c.cr, 400, 190, 90, Mood::Trouble);
        CaptionBox(c.cr, out.texts.defeat);
        out.Mst("MST/C_02.mst", c);
    }
    {
        // The ending, second picture: the cat and the full moon over the roofs.
        Canvas c(800, 600);
        Sky(c.cr, 0x0E1233, 0x35407A);
        Stars(c.cr, 160, 420);
        Moon(c.cr, layout::MoonX, layout::MoonY, layout::MoonRadius);
        PolygonPath(c.cr, {{0, 600}, {0, 470}, {260, 420}, {520, 470}, {520, 600}});
        SetColour(c.cr, 0x141833);
        cairo_fill(c.cr);
        // The house beyond: its roof, a wall and two lit windows.
        PolygonPath(c.cr, {{500, 600}, {500, 520}, {560, 470}, {800, 470}, {800, 600}});
        SetColour(c.cr, 0x1B2044);
        cairo_fill(c.cr);
        for (int w = 0; w < 2; ++w) {
            cairo_rectangle(c.cr, 600 + w * 110, 515, 44, 40);
            SetColour(c.cr, 0xF6C76A, 0.85);
            cairo_fill(c.cr);
            // The bar has the wall's colour and splits the window into two panes: 600 + 22 - 1.5 =
            // 620.5 centres its 3 pixels in the width of 44.
            cairo_rectangle(c.cr, 620.5 + w * 110, 515, 3, 40);
            SetColour(c.cr, 0x1B2044);
            cairo_fill(c.cr);
        }
        DrawCat(c.cr, layout::CatX, layout::CatY, layout::CatRadius, Mood::Happy);
        out.Mst("MST/C_M02.mst", c);
    }
    {
        // The closing notice.
        Canvas c(800, 600);
        VerticalGradient(c.cr, 0, 600, palette::Paper, 0xF3E3C3);
        cairo_paint(c.cr);
        RoundedRect(c.cr, 40, 40, 720, 520, 20);
        SetColour(c.cr, palette::GoldDark);
        cairo_set_line_width(c.cr, 3);
        cairo_stroke(c.cr);
        // Ten emblems run from x = 130 to 670, centred on 400. The last, k = 9, is past the nine
        // kinds and comes out as the sparkle.
        for (int k = 0; k < 10; ++k)
            DrawEmblem(c.cr, k, 130 + k * 60, 110, 14);
        // Inside the frame (40..760), under the row of emblems (96..124).
        TextStyle title = Style(40, palette::Ink, true);
        DrawTextIn(c.cr, out.texts.noticeTitle, {42, 170, 716, 80}, title, 16);
        TextStyle body = Style(24, palette::Ink);
        body.lineSpacing = 1.5;
        DrawTextIn(c.cr, out.texts.noticeBody, {42, 250, 716, 160}, body, 16);
        TextStyle hint = Style(20, palette::GoldDark);
        DrawTextIn(c.cr, out.texts.noticeHint, {42, 450, 716, 60}, hint, 16);
        out.Mst("MST/N_SCREEN.mst", c);
    }
}
