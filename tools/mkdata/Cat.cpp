/*
 * Draws a cat from cairo paths whose offsets and line widths are fractions of r, so one number
 * scales the figure. DrawCat paints tail, body and head from back to front, and the three can also
 * be called alone. Face and body follow one pattern: fill with fur, paint patches clipped to the
 * shape, then stroke the outline on top. The mood changes only the head, in its eyes, mouth and
 * sweat drop. Colour and line settings carry over from one step to the next, so the order inside
 * the functions matters.
 */
#include "tools/mkdata/Cat.h"

#include <cmath>

#include "tools/mkdata/Canvas.h"
#include "tools/mkdata/Palette.h"

namespace {

constexpr std::uint32_t Fur = 0xFFFDF8;
constexpr std::uint32_t Ginger = 0xF0923A;
constexpr std::uint32_t Black = 0x2E2622;
constexpr std::uint32_t Pink = 0xF4A0B0;
constexpr std::uint32_t Line = 0x4A3A30;

// Strokes and thereby uses up the current path, so a caller that also fills must do so with
// cairo_fill_preserve first. The source colour is Line afterwards.
void Outline(cairo_t* cr, double width) {
    SetColour(cr, Line);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

void Ear(cairo_t* cr, double cx, double cy, double r, int side, std::uint32_t colour) {
    // `side` is -1 for the left ear and 1 for the right and mirrors the x offsets. With r = 100
    // the right ear has its base corners at cx + 20 and cx + 100 and its tip at cx + 85, 125 above
    // cy.
    double bx = cx + side * r * 0.55;
    PolygonPath(cr, {{bx - side * r * 0.35, cy - r * 0.55},
                     {bx + side * r * 0.3, cy - r * 1.25},
                     {bx + side * r * 0.45, cy - r * 0.25}});
    SetColour(cr, colour);
    cairo_fill_preserve(cr);
    Outline(cr, r * 0.05);
    PolygonPath(cr, {{bx - side * r * 0.12, cy - r * 0.6},
                     {bx + side * r * 0.26, cy - r * 1.02},
                     {bx + side * r * 0.33, cy - r * 0.45}});
    SetColour(cr, Pink);
    cairo_fill(cr);
}

void Eyes(cairo_t* cr, double cx, double cy, double r, Mood mood) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int side = -1; side <= 1; side += 2) {
        double ex = cx + side * r * 0.4, ey = cy - r * 0.05;
        if (mood == Mood::Trouble) {
            // Squeezed shut: > <
            cairo_move_to(cr, ex - side * r * 0.16, ey - r * 0.14);
            cairo_line_to(cr, ex + side * r * 0.12, ey);
            cairo_line_to(cr, ex - side * r * 0.16, ey + r * 0.14);
            SetColour(cr, Black);
            cairo_set_line_width(cr, r * 0.09);
            cairo_stroke(cr);
            // Worried brows.
            cairo_move_to(cr, ex - side * r * 0.2, ey - r * 0.38);
            // The end nearer the nose is 0.1 r higher, which gives the worried slant. Black is
            // still the source from the eye's stroke.
            cairo_line_to(cr, ex + side * r * 0.15, ey - r * 0.28);
            cairo_set_line_width(cr, r * 0.06);
            cairo_stroke(cr);
        } else if (mood == Mood::Happy) {
            // With y pointing down, angles between pi and 2 pi run over the top of the circle, so
            // the eye becomes an upward arch.
            cairo_arc(cr, ex, ey + r * 0.05, r * 0.15, M_PI * 1.1, M_PI * 1.9);
            SetColour(cr, Black);
            cairo_set_line_width(cr, r * 0.09);
            cairo_stroke(cr);
        } else {
            cairo_save(cr);
            cairo_translate(cr, ex, ey);
            cairo_scale(cr, 0.8, 1.0);
            cairo_arc(cr, 0, 0, r * 0.19, 0, 2 * M_PI);
            // The path keeps its squeezed shape after the restore, since cairo does not count the
            // path as saved state. The iris is 0.152 r by 0.19 r in half-axes.
            cairo_restore(cr);
            SetColour(cr, 0x3E7A3A);
            cairo_fill(cr);
            cairo_save(cr);
            cairo_translate(cr, ex, ey);
            cairo_scale(cr, 0.4, 1.0);
            cairo_arc(cr, 0, 0, r * 0.16, 0, 2 * M_PI);
            cairo_restore(cr);
            SetColour(cr, Black);
            cairo_fill(cr);
            cairo_arc(cr, ex + r * 0.05, ey - r * 0.08, r * 0.05, 0, 2 * M_PI);
            SetColour(cr, palette::White);
            cairo_fill(cr);
            // A confident, slightly lowered lid.
            cairo_move_to(cr, ex - r * 0.2, ey - r * 0.15 + side * r * 0.02);
            cairo_line_to(cr, ex + r * 0.2, ey - r * 0.15 - side * r * 0.02);
            SetColour(cr, Black);
            cairo_set_line_width(cr, r * 0.06);
            cairo_stroke(cr);
        }
    }
}

}  // namespace

void DrawCatHead(cairo_t* cr, double cx, double cy, double r, Mood mood) {
    cairo_save(cr);
    // The ears come first so that the face covers the inner part of their base.
    Ear(cr, cx, cy, r, -1, Ginger);
    Ear(cr, cx, cy, r, 1, Black);
    // Face.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, 1.0, 0.82);
    cairo_arc(cr, 0, 0, r, 0, 2 * M_PI);
    cairo_restore(cr);
    // Filling and clipping use up the path, so a copy is kept for the clip and the final outline.
    // It is taken after the restore because it is appended again in those same coordinates.
    cairo_path_t* face = cairo_copy_path(cr);
    SetColour(cr, Fur);
    cairo_fill(cr);
    // Patches clipped to the face.
    cairo_save(cr);
    cairo_append_path(cr, face);
    cairo_clip(cr);
    SetColour(cr, Ginger);
    cairo_arc(cr, cx - r * 0.75, cy - r * 0.55, r * 0.6, 0, 2 * M_PI);
    cairo_fill(cr);
    SetColour(cr, Black);
    cairo_arc(cr, cx + r * 0.85, cy - r * 0.6, r * 0.45, 0, 2 * M_PI);
    cairo_fill(cr);
    // Ends the clip, so that the outline gets its full width and the whiskers and sweat drop can
    // reach beyond the face.
    cairo_restore(cr);
    cairo_append_path(cr, face);
    Outline(cr, r * 0.05);
    cairo_path_destroy(face);
    // Cheeks, eyes, nose, mouth, whiskers.
    SetColour(cr, Pink, 0.55);
    cairo_arc(cr, cx - r * 0.62, cy + r * 0.25, r * 0.14, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_arc(cr, cx + r * 0.62, cy + r * 0.25, r * 0.14, 0, 2 * M_PI);
    cairo_fill(cr);
    Eyes(cr, cx, cy, r, mood);
    PolygonPath(
        cr, {{cx - r * 0.08, cy + r * 0.15}, {cx + r * 0.08, cy + r * 0.15}, {cx, cy + r * 0.24}});
    SetColour(cr, 0xE06A80);
    cairo_fill(cr);
    SetColour(cr, Line);
    cairo_set_line_width(cr, r * 0.045);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    if (mood == Mood::Trouble) {
        // A wobbly mouth.
        cairo_move_to(cr, cx - r * 0.2, cy + r * 0.42);
        // With r = 100 the mouth passes through x offsets -20, -10, 0, 10 and 20 at 42, 36, 42, 36
        // and 42 below cy.
        for (int i = 1; i <= 4; ++i)
            cairo_line_to(cr, cx - r * 0.2 + i * r * 0.1, cy + r * (i % 2 ? 0.36 : 0.42));
        cairo_stroke(cr);
    } else {
        // Two lower half arcs meet near cx under the nose. Stroking them separately keeps cairo
        // from joining them with a straight line.
        cairo_arc(cr, cx - r * 0.09, cy + r * 0.26, r * 0.09, 0.1, M_PI - 0.1);
        cairo_stroke(cr);
        cairo_arc(cr, cx + r * 0.09, cy + r * 0.26, r * 0.09, 0.1, M_PI - 0.1);
        cairo_stroke(cr);
    }
    cairo_set_line_width(cr, r * 0.03);
    for (int side = -1; side <= 1; side += 2)
        for (int k = -1; k <= 1; ++k) {
            cairo_move_to(cr, cx + side * r * 0.45, cy + r * (0.2 + k * 0.08));
            // The spacing grows from 0.08 r at the cheek to 0.16 r at the tip, so the three
            // whiskers fan out.
            cairo_line_to(cr, cx + side * r * 1.15, cy + r * (0.12 + k * 0.16));
            cairo_stroke(cr);
        }
    if (mood == Mood::Trouble) {
        // A sweat drop by the right ear.
        double dx = cx + r * 0.95, dy = cy - r * 0.35;
        cairo_move_to(cr, dx, dy - r * 0.25);
        cairo_curve_to(cr, dx + r * 0.14, dy, dx + r * 0.14, dy + r * 0.1, dx, dy + r * 0.12);
        cairo_curve_to(cr, dx - r * 0.14, dy + r * 0.1, dx - r * 0.14, dy, dx, dy - r * 0.25);
        SetColour(cr, 0x8FD3F4);
        cairo_fill_preserve(cr);
        Outline(cr, r * 0.03);
    }
    cairo_restore(cr);
}

void DrawCatBody(cairo_t* cr, double cx, double top, double r) {
    cairo_save(cr);
    cairo_move_to(cr, cx - r * 0.55, top);
    cairo_curve_to(cr, cx - r * 1.2, top + r * 0.8, cx - r * 1.25, top + r * 1.9, cx - r * 0.9,
                   top + r * 2.25);
    cairo_line_to(cr, cx + r * 0.9, top + r * 2.25);
    cairo_curve_to(cr, cx + r * 1.25, top + r * 1.9, cx + r * 1.2, top + r * 0.8, cx + r * 0.55,
                   top);
    cairo_close_path(cr);
    cairo_path_t* body = cairo_copy_path(cr);
    SetColour(cr, Fur);
    cairo_fill(cr);
    cairo_save(cr);
    cairo_append_path(cr, body);
    cairo_clip(cr);
    SetColour(cr, Ginger);
    cairo_arc(cr, cx + r * 1.0, top + r * 1.2, r * 0.6, 0, 2 * M_PI);
    cairo_fill(cr);
    SetColour(cr, Black);
    cairo_arc(cr, cx - r * 1.1, top + r * 1.7, r * 0.45, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_append_path(cr, body);
    Outline(cr, r * 0.05);
    cairo_path_destroy(body);
    // Front paws.
    for (int side = -1; side <= 1; side += 2) {
        cairo_save(cr);
        // The paws are painted after the body's outline, so they cover part of its bottom edge and
        // reach about 2.3 r below the neck.
        cairo_translate(cr, cx + side * r * 0.35, top + r * 2.1);
        cairo_scale(cr, 1.0, 0.7);
        cairo_arc(cr, 0, 0, r * 0.27, 0, 2 * M_PI);
        cairo_restore(cr);
        SetColour(cr, Fur);
        cairo_fill_preserve(cr);
        Outline(cr, r * 0.045);
    }
    // Red collar with a gold bell.
    cairo_move_to(cr, cx - r * 0.62, top + r * 0.12);
    cairo_curve_to(cr, cx - r * 0.3, top + r * 0.35, cx + r * 0.3, top + r * 0.35, cx + r * 0.62,
                   top + r * 0.12);
    SetColour(cr, palette::Vermilion);
    cairo_set_line_width(cr, r * 0.16);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    cairo_arc(cr, cx, top + r * 0.42, r * 0.16, 0, 2 * M_PI);
    // The gradient spans exactly the bell: a centre at 0.42 r and a radius of 0.16 r give 0.26 r
    // to 0.58 r.
    VerticalGradient(cr, top + r * 0.26, top + r * 0.58, 0xFFE27A, palette::GoldDark);
    cairo_fill_preserve(cr);
    Outline(cr, r * 0.035);
    cairo_move_to(cr, cx - r * 0.1, top + r * 0.45);
    cairo_line_to(cr, cx + r * 0.1, top + r * 0.45);
    Outline(cr, r * 0.035);
    cairo_restore(cr);
}

void DrawCatTail(cairo_t* cr, double x, double y, double r) {
    cairo_save(cr);
    cairo_move_to(cr, x, y);
    cairo_curve_to(cr, x + r * 0.9, y - r * 0.1, x + r * 0.9, y - r * 1.0, x + r * 0.55,
                   y - r * 1.5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    SetColour(cr, Line);
    cairo_set_line_width(cr, r * 0.34);
    // The wide dark stroke stays visible as a rim of 0.045 r on both sides of the narrower ginger
    // one. Preserving the path lets both follow the same curve.
    cairo_stroke_preserve(cr);
    SetColour(cr, Ginger);
    cairo_set_line_width(cr, r * 0.25);
    cairo_stroke(cr);
    cairo_arc(cr, x + r * 0.55, y - r * 1.5, r * 0.13, 0, 2 * M_PI);
    SetColour(cr, Black);
    cairo_fill(cr);
    cairo_restore(cr);
}

void DrawCat(cairo_t* cr, double cx, double cy, double r, Mood mood) {
    // The tail's root lies within the body's width, so the body hides it. The head reaches 0.82 r
    // below cy and covers the neck, which starts at 0.6 r.
    DrawCatTail(cr, cx + r * 0.8, cy + r * 2.6, r);
    DrawCatBody(cr, cx, cy + r * 0.6, r);
    DrawCatHead(cr, cx, cy, r, mood);
}
