/*
 * Measures a text with pango, searches for a size and wrap width at which its ink fits, then
 * places and paints it. DrawTextIn runs the whole path: FitText builds a throwaway TextBlock for
 * each size it tries, the style it settles on makes the final block, and that block's ink box
 * decides where the layout's origin goes.
 */
#include "tools/mkdata/TextLayout.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>

#include "tools/mkdata/Canvas.h"

TextBlock::TextBlock(cairo_t* cr, const std::string& text, const TextStyle& s)
    : style(s), layout(MakeLayout(cr, text, s)) {
    PangoRectangle inkRect, logicalRect;
    pango_layout_get_extents(layout, &inkRect, &logicalRect);
    auto box = [](const PangoRectangle& r) {
        return Box{static_cast<double>(r.x) / PANGO_SCALE, static_cast<double>(r.y) / PANGO_SCALE,
                   static_cast<double>(r.width) / PANGO_SCALE,
                   static_cast<double>(r.height) / PANGO_SCALE};
    };
    // The outline's stroke reaches half its width past the glyphs.
    ink = box(inkRect).Inset(-style.outline);
    logical = box(logicalRect);
    lines = pango_layout_get_line_count(layout);
}

TextBlock::~TextBlock() {
    // The block owns its layout, and copying is deleted so that this reference is dropped exactly
    // once.
    g_object_unref(layout);
}

void TextBlock::Draw(cairo_t* cr, double x, double y) const {
    cairo_save(cr);
    cairo_move_to(cr, x, y);
    pango_cairo_layout_path(cr, layout);
    PaintTextPath(cr, style);
    cairo_restore(cr);
}

TextStyle FitText(cairo_t* cr, const std::string& text, TextStyle style, double w, double h) {
    auto fits = [&](const TextStyle& s) {
        TextBlock block(cr, text, s);
        return block.ink.w <= w && block.ink.h <= h;
    };
    // The largest size, from the style's own down, at which the text fits.
    auto largest = [&](TextStyle s, double floor) {
        // Steps down by quarters: a size of 20 with a floor of 16 tries 20, 19.75 and so on to 16,
        // laying the text out anew each time.
        for (double size = style.size; size >= floor; size -= 0.25) {
            s.size = size;
            if (fits(s))
                return s;
        }
        // Size 0 reports that nothing fitted; the callers below test for it.
        s.size = 0;
        return s;
    };
    // A slightly smaller size reads better than a line broken in two; past that, whichever of
    // shrinking and wrapping keeps the text larger.
    TextStyle whole = largest(style, style.size * 0.8);
    if (whole.size > 0)
        return whole;
    whole = largest(style, 4);
    TextStyle wrapped = style;
    // The ink box grows by the outline on both sides, so the lines must be narrower by twice that:
    // 100 wide with an outline of 2 wraps at 96.
    wrapped.wrapWidth = w - 2 * style.outline;
    wrapped = largest(wrapped, 4);
    // On a tie the unwrapped text wins. The last search, down to 0.25, also serves a style that
    // starts below 4, for which the two searches before it never run.
    return wrapped.size > whole.size ? wrapped : whole.size > 0 ? whole : largest(style, 0.25);
}

Box ToDevice(cairo_t* cr, const Box& box) {
    double xs[4] = {box.x, box.Right(), box.x, box.Right()};
    double ys[4] = {box.y, box.y, box.Bottom(), box.Bottom()};
    for (int i = 0; i < 4; ++i)
        cairo_user_to_device(cr, &xs[i], &ys[i]);
    // Under a rotation any corner may become the leftmost or topmost, so all four are compared; a
    // 10 x 20 box turned a quarter becomes 20 x 10.
    double left = *std::min_element(xs, xs + 4), right = *std::max_element(xs, xs + 4);
    double top = *std::min_element(ys, ys + 4), bottom = *std::max_element(ys, ys + 4);
    return {left, top, right - left, bottom - top};
}

Box DrawTextIn(cairo_t* cr, const std::string& text, const Box& frame, const TextStyle& style,
               double margin) {
    Box room = frame.Inset(margin);
    TextBlock block(cr, text, FitText(cr, text, style, room.w, room.h));
    const Box& ink = block.ink;
    double x = style.align == Align::Left    ? room.x - ink.x
               : style.align == Align::Right ? room.Right() - ink.Right()
                                             : room.x + room.w / 2 - (ink.x + ink.w / 2);
    // Lines sit where the font puts them around the middle, unless the ink would leave the room.
    double y = room.y + room.h / 2 - (block.logical.y + block.logical.h / 2);
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp
    // requires. Ink taller than the room is thus pinned to its top.
    y = std::clamp(y, room.y - ink.y, std::max(room.y - ink.y, room.Bottom() - ink.Bottom()));
    block.Draw(cr, x, y);
    Box placed = ink.Moved(x, y);
    if (Canvas* canvas = CanvasOf(cr))
        canvas->notes.push_back({text, ToDevice(cr, frame), ToDevice(cr, placed)});
    return placed;
}
