#include "tools/mkdata/Digits.h"

#include <pango/pangocairo.h>

#include <string>

#include "tools/mkdata/Canvas.h"

void DrawDigitStrip(cairo_t* cr, double x, double y, double w, double h, const DigitLook& look) {
    for (int cell = 0; cell < 11; ++cell) {
        std::string text = cell < 10 ? std::string(1, static_cast<char>('0' + cell)) : "-";
        PangoLayout* layout = MakeLayout(cr, text, {.size = h * look.sizeFactor, .bold = true});
        PangoRectangle ink, logical;
        pango_layout_get_pixel_extents(layout, &ink, &logical);
        double cx = x + cell * w + w / 2;
        double cy = y + h / 2;
        cairo_save(cr);
        cairo_rectangle(cr, x + cell * w, y, w, h);
        cairo_clip(cr);
        if (look.plate) {
            SetColour(cr, look.outline);
            cairo_paint(cr);
        }
        // Centred on the glyph's ink, so every digit sits in the middle of its cell; the minus
        // sign keeps the height the font gives it on a line centred in the cell.
        double top =
            cell == 10 ? cy - logical.height / 2.0 - logical.y : cy - ink.y - ink.height / 2.0;
        cairo_move_to(cr, cx - ink.x - ink.width / 2.0, top);
        pango_cairo_layout_path(cr, layout);
        SetColour(cr, look.outline);
        cairo_set_line_width(cr, look.outlineWidth * 2);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
        VerticalGradient(cr, y + h * 0.1, y + h * 0.9, look.top, look.bottom);
        cairo_fill(cr);
        cairo_restore(cr);
        g_object_unref(layout);
    }
}
