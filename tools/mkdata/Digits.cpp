#include "tools/mkdata/Digits.h"

#include <pango/pangocairo.h>

#include <string>

#include "tools/mkdata/Canvas.h"
#include "tools/mkdata/Palette.h"

void DrawDigitStrip(cairo_t* cr, double x, double y, double w, double h, const DigitLook& look) {
    for (int cell = 0; cell < 11; ++cell) {
        std::string text = cell < 10 ? std::string(1, static_cast<char>('0' + cell)) : "-";
        PangoLayout* layout = pango_cairo_create_layout(cr);
        PangoFontDescription* font = pango_font_description_from_string(palette::Face);
        pango_font_description_set_weight(font, PANGO_WEIGHT_BOLD);
        pango_font_description_set_absolute_size(font, h * look.sizeFactor * PANGO_SCALE);
        pango_layout_set_font_description(layout, font);
        pango_font_description_free(font);
        pango_layout_set_text(layout, text.c_str(), -1);
        PangoRectangle ink, logical;
        pango_layout_get_pixel_extents(layout, &ink, &logical);
        double cx = x + cell * w + w / 2;
        double cy = y + h / 2;
        cairo_save(cr);
        cairo_rectangle(cr, x + cell * w, y, w, h);
        cairo_clip(cr);
        // Centred on the glyph's ink, so every digit sits in the middle of its cell.
        cairo_move_to(cr, cx - ink.x - ink.width / 2.0, cy - ink.y - ink.height / 2.0);
        if (cell == 10)
            cairo_move_to(cr, cx - ink.x - ink.width / 2.0, cy - logical.height / 2.0 - logical.y);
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
