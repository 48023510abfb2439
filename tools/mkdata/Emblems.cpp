/*
 * Draws small emblems as cairo shapes centred on a point and scaled by a radius. DrawEmblem saves
 * the context, sets the colour of the kind and calls the drawer that a table holds for it. The
 * drawers start with that colour, and some switch to a second one for a detail. The restore at the
 * end keeps their colours, line widths and caps from the caller. The path is not part of the saved
 * state: each drawer leaves it empty, and a path still open on entry would be painted with the
 * first shape.
 */
#include "tools/mkdata/Emblems.h"

#include <cmath>
#include <iterator>

#include "tools/mkdata/Canvas.h"
#include "tools/mkdata/Palette.h"

namespace {

void Sun(cairo_t* cr, double cx, double cy, double r) {
    cairo_arc(cr, cx, cy, r * 0.55, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_set_line_width(cr, std::max(1.0, r * 0.16));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The rays start at 0.75 r, clear of the disc that ends at 0.55 r. Their round caps reach half
    // a line width beyond r.
    for (int i = 0; i < 8; ++i) {
        double a = i * M_PI / 4;
        cairo_move_to(cr, cx + std::cos(a) * r * 0.75, cy + std::sin(a) * r * 0.75);
        cairo_line_to(cr, cx + std::cos(a) * r, cy + std::sin(a) * r);
    }
    cairo_stroke(cr);
}

void Moon(cairo_t* cr, double cx, double cy, double r) {
    // The crescent is a disc with a second disc cut out at its upper right. The group confines the
    // clearing to the emblem; without it the picture behind would be erased too. Popping the group
    // also brings back the normal operator.
    cairo_push_group(cr);
    cairo_arc(cr, cx, cy, r * 0.9, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_arc(cr, cx + r * 0.45, cy - r * 0.25, r * 0.75, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
}

void Flame(cairo_t* cr, double cx, double cy, double r) {
    cairo_move_to(cr, cx, cy - r);
    cairo_curve_to(cr, cx + r * 0.2, cy - r * 0.4, cx + r * 0.85, cy - r * 0.1, cx + r * 0.7,
                   cy + r * 0.45);
    cairo_curve_to(cr, cx + r * 0.55, cy + r * 0.95, cx - r * 0.55, cy + r * 0.95, cx - r * 0.7,
                   cy + r * 0.45);
    cairo_curve_to(cr, cx - r * 0.8, cy, cx - r * 0.3, cy - r * 0.2, cx, cy - r);
    cairo_fill(cr);
    // The inner flame ends at cy + 0.75 r and the outer one at about cy + 0.825 r, so a rim of the
    // first colour remains below.
    SetColour(cr, 0xFFD24A);
    cairo_move_to(cr, cx, cy - r * 0.15);
    cairo_curve_to(cr, cx + r * 0.35, cy + r * 0.2, cx + r * 0.4, cy + r * 0.75, cx, cy + r * 0.75);
    cairo_curve_to(cr, cx - r * 0.4, cy + r * 0.75, cx - r * 0.35, cy + r * 0.2, cx, cy - r * 0.15);
    cairo_fill(cr);
}

void Waves(cairo_t* cr, double cx, double cy, double r) {
    cairo_set_line_width(cr, std::max(1.2, r * 0.2));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int row = -1; row <= 1; ++row) {
        double y = cy + row * r * 0.55;
        cairo_move_to(cr, cx - r * 0.9, y);
        // Each hump starts where the last one ended, so a row is one unbroken line of 3 x 0.6 r,
        // from -0.9 r to 0.9 r.
        for (int k = 0; k < 3; ++k) {
            double x0 = cx - r * 0.9 + k * r * 0.6;
            cairo_curve_to(cr, x0 + r * 0.15, y - r * 0.3, x0 + r * 0.45, y - r * 0.3, x0 + r * 0.6,
                           y);
        }
        cairo_stroke(cr);
    }
}

void Tree(cairo_t* cr, double cx, double cy, double r) {
    PolygonPath(cr, {{cx, cy - r}, {cx + r * 0.8, cy + r * 0.45}, {cx - r * 0.8, cy + r * 0.45}});
    cairo_fill(cr);
    SetColour(cr, palette::Wood);
    cairo_rectangle(cr, cx - r * 0.16, cy + r * 0.45, r * 0.32, r * 0.55);
    cairo_fill(cr);
}

void Coin(cairo_t* cr, double cx, double cy, double r) {
    cairo_arc(cr, cx, cy, r * 0.9, 0, 2 * M_PI);
    cairo_rectangle(cr, cx + r * 0.28, cy - r * 0.28, -r * 0.56, r * 0.56);
    // Under the even-odd rule the square inside the disc counts twice and stays unpainted, which
    // makes it a hole that shows the background.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_fill(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

void Mountain(cairo_t* cr, double cx, double cy, double r) {
    PolygonPath(cr, {{cx - r, cy + r * 0.7},
                     {cx - r * 0.35, cy - r * 0.35},
                     {cx - r * 0.05, cy + r * 0.1},
                     {cx + r * 0.35, cy - r * 0.8},
                     {cx + r, cy + r * 0.7}});
    cairo_fill(cr);
}

void Star(cairo_t* cr, double cx, double cy, double r) {
    StarPath(cr, cx, cy + r * 0.08, r, r * 0.42);
    cairo_fill(cr);
}

void Blossom(cairo_t* cr, double cx, double cy, double r) {
    for (int i = 0; i < 5; ++i) {
        // Starting at -90 degrees puts the first petal on top. Petal centres are about 0.59 r
        // apart with radii of 0.42 r, so neighbours overlap.
        double a = -M_PI / 2 + i * 2 * M_PI / 5;
        cairo_arc(cr, cx + std::cos(a) * r * 0.5, cy + std::sin(a) * r * 0.5, r * 0.42, 0,
                  2 * M_PI);
        cairo_fill(cr);
    }
    SetColour(cr, 0xFFE27A);
    cairo_arc(cr, cx, cy, r * 0.22, 0, 2 * M_PI);
    cairo_fill(cr);
}

void Sparkle(cairo_t* cr, double cx, double cy, double r) {
    cairo_move_to(cr, cx, cy - r);
    // Both control points coincide close to the centre, which pulls the side inward: its middle
    // lies 0.2 r out on each axis, where a straight edge would have 0.5 r.
    cairo_curve_to(cr, cx + r * 0.1, cy - r * 0.1, cx + r * 0.1, cy - r * 0.1, cx + r, cy);
    cairo_curve_to(cr, cx + r * 0.1, cy + r * 0.1, cx + r * 0.1, cy + r * 0.1, cx, cy + r);
    cairo_curve_to(cr, cx - r * 0.1, cy + r * 0.1, cx - r * 0.1, cy + r * 0.1, cx - r, cy);
    cairo_curve_to(cr, cx - r * 0.1, cy - r * 0.1, cx - r * 0.1, cy - r * 0.1, cx, cy - r);
    cairo_fill(cr);
}

}  // namespace

void DrawEmblem(cairo_t* cr, int kind, double cx, double cy, double r) {
    using Drawer = void (*)(cairo_t*, double, double, double);
    // The emblem of each of the nine kinds; any other kind gets the sparkle.
    static constexpr Drawer Drawers[] = {Sun,  Moon,     Flame, Waves,  Tree,
                                         Coin, Mountain, Star,  Blossom};
    constexpr int DrawerCount = static_cast<int>(std::size(Drawers));
    cairo_save(cr);
    // The same index picks the colour and the drawer, so the table's order must match
    // palette::Kind, and a new drawer needs a colour there. Negative kinds take the sparkle as
    // well.
    if (kind >= 0 && kind < DrawerCount) {
        SetColour(cr, palette::Kind[kind]);
        Drawers[kind](cr, cx, cy, r);
    } else {
        SetColour(cr, palette::Vermilion);
        Sparkle(cr, cx, cy, r);
    }
    cairo_restore(cr);
}
