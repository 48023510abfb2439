/*
 * Wraps a cairo image surface and its context, and offers the colour, shape and text helpers that
 * draw on such a context. The shape helpers only build the current path and leave painting to the
 * caller; the colour helpers set the source that the next fill or stroke uses. Text goes from
 * MakeLayout to glyph outlines to PaintTextPath, in the face last given to SetTextFace, so that
 * call comes before the first text. Rgba and SavePng read the finished picture.
 */
#include "tools/mkdata/Canvas.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>

#include "tools/mkdata/Palette.h"

namespace {

// Cairo identifies user data by the key's address, not its content, so this one object must serve
// both the setting and the lookup.
const cairo_user_data_key_t CanvasKey{};

// One set is drawn in one face, chosen before its first picture.
std::string textFace;

}  // namespace

Canvas::Canvas(int w, int h) : width(w), height(h) {
    surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cr = cairo_create(surface);
    // Lets text layout find the canvas to note its boxes on from the context alone.
    cairo_set_user_data(cr, &CanvasKey, this, nullptr);
}

// Copies of the old surface or context pointer are dead after this call, so read `cr` from the
// canvas again. The new context starts with cairo's default transform, clip and line settings, and
// its source is still the old picture, so set a colour before drawing. A smaller height would cut
// off the bottom rows.
void Canvas::GrowTo(int newHeight) {
    cairo_surface_t* grown = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, newHeight);
    cairo_t* grownCr = cairo_create(grown);
    cairo_set_source_surface(grownCr, surface, 0, 0);
    cairo_paint(grownCr);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    surface = grown;
    cr = grownCr;
    height = newHeight;
    cairo_set_user_data(cr, &CanvasKey, this, nullptr);
}

Canvas* CanvasOf(cairo_t* cr) {
    return static_cast<Canvas*>(cairo_get_user_data(cr, &CanvasKey));
}

Canvas::~Canvas() {
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

std::vector<std::uint8_t> Canvas::Rgba() const {
    // Cairo may hold back drawing until a flush, so the pixels are read only after it.
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    std::vector<std::uint8_t> out(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        // Cairo keeps premultiplied native-endian 0xAARRGGBB words.
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        for (int x = 0; x < width; ++x) {
            std::uint32_t p = row[x];
            unsigned a = p >> 24;
            std::uint8_t* o = &out[(static_cast<std::size_t>(y) * width + x) * 4];
            // Undoes the premultiplication, rounding to nearest by adding half of alpha: at alpha
            // 128 a stored 64 becomes (64 * 255 + 64) / 128 = 128. Fully transparent pixels give 0
            // instead of a division by zero.
            auto straight = [a](unsigned c) {
                return static_cast<std::uint8_t>(a == 0 ? 0
                                                        : std::min(255u, (c * 255 + a / 2) / a));
            };
            o[0] = straight((p >> 16) & 0xFF);
            o[1] = straight((p >> 8) & 0xFF);
            o[2] = straight(p & 0xFF);
            o[3] = static_cast<std::uint8_t>(a);
        }
    }
    return out;
}

bool Canvas::SavePng(const std::string& path) const {
    cairo_surface_flush(surface);
    return cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

void SetColour(cairo_t* cr, std::uint32_t rgb, double alpha) {
    cairo_set_source_rgba(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0,
                          (rgb & 0xFF) / 255.0, alpha);
}

void AddColourStop(cairo_pattern_t* pattern, double at, std::uint32_t rgb, double alpha) {
    cairo_pattern_add_color_stop_rgba(pattern, at, ((rgb >> 16) & 0xFF) / 255.0,
                                      ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, alpha);
}

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Keeps neighbouring corners from overlapping: a 20 by 8 box asked for radius 7 gets 4. The
    // arcs run clockwise from the top right, and cairo joins them with the straight sides.
    r = std::min(r, std::min(w, h) / 2);
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void VerticalGradient(cairo_t* cr, double y0, double y1, std::uint32_t top, std::uint32_t bottom,
                      double alpha) {
    cairo_pattern_t* pattern = cairo_pattern_create_linear(0, y0, 0, y1);
    AddColourStop(pattern, 0, top, alpha);
    AddColourStop(pattern, 1, bottom, alpha);
    cairo_set_source(cr, pattern);
    cairo_pattern_destroy(pattern);
}

std::uint32_t Shade(std::uint32_t rgb, double amount) {
    std::uint32_t out = 0;
    for (int shift = 16; shift >= 0; shift -= 8) {
        double c = (rgb >> shift) & 0xFF;
        // Moves the channel a fraction of the way to 255 or to 0: 100 becomes 131 at 0.2 and 75 at
        // -0.25.
        c = amount > 0 ? c + (255 - c) * amount : c * (1 + amount);
        out |= static_cast<std::uint32_t>(std::lround(std::clamp(c, 0.0, 255.0))) << shift;
    }
    return out;
}

void SetTextFace(const std::string& face) {
    textFace = face;
}

PangoLayout* MakeLayout(cairo_t* cr, const std::string& text, const TextStyle& style) {
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* font = pango_font_description_from_string(textFace.c_str());
    // An absolute size counts in device units rather than points, so the text does not depend on a
    // resolution setting.
    pango_font_description_set_absolute_size(font, style.size * PANGO_SCALE);
    pango_font_description_set_weight(font, style.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_layout_set_font_description(layout, font);
    pango_font_description_free(font);
    pango_layout_set_alignment(layout, style.align == Align::Left    ? PANGO_ALIGN_LEFT
                                       : style.align == Align::Right ? PANGO_ALIGN_RIGHT
                                                                     : PANGO_ALIGN_CENTER);
    if (style.wrapWidth > 0) {
        pango_layout_set_width(layout, static_cast<int>(style.wrapWidth * PANGO_SCALE));
        pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    }
    if (style.lineSpacing != 1.0)
        pango_layout_set_line_spacing(layout, static_cast<float>(style.lineSpacing));
    pango_layout_set_text(layout, text.c_str(), -1);
    return layout;
}

void PaintTextPath(cairo_t* cr, const TextStyle& style) {
    if (style.outline > 0) {
        SetColour(cr, style.outlineColour);
        // The stroke is centred on the glyph edge and the fill then covers its inner half, so
        // twice the width leaves `outline` pixels visible outside.
        cairo_set_line_width(cr, style.outline * 2);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
    }
    SetColour(cr, style.colour);
    cairo_fill(cr);
}

void DrawText(cairo_t* cr, const std::string& text, double x, double y, const TextStyle& style) {
    PangoLayout* layout = MakeLayout(cr, text, style);
    PangoRectangle ink, logical;
    pango_layout_get_pixel_extents(layout, &ink, &logical);
    double left = style.align == Align::Left    ? x
                  : style.align == Align::Right ? x - logical.width
                                                : x - logical.width / 2.0;
    cairo_save(cr);
    // The extents can start away from 0: centred text 120 wide in a wrap width of 200 has
    // logical.x 40. Subtracting it places the visible block, not the wrap box, relative to x.
    cairo_move_to(cr, left - logical.x, y - logical.height / 2.0 - logical.y);
    pango_cairo_layout_path(cr, layout);
    PaintTextPath(cr, style);
    cairo_restore(cr);
    g_object_unref(layout);
}

void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner, double turn) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < 10; ++i) {
        // Even points lie on the outer radius and odd ones on the inner, 36 degrees apart starting
        // at the top; without a turn, point 5 is the inner corner straight below the centre.
        double r = i % 2 == 0 ? outer : inner;
        double a = -M_PI / 2 + turn + i * M_PI / 5;
        cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

void PolygonPath(cairo_t* cr, std::initializer_list<PathPoint> points) {
    bool first = true;
    for (PathPoint point : points) {
        if (first)
            cairo_move_to(cr, point.x, point.y);
        else
            cairo_line_to(cr, point.x, point.y);
        first = false;
    }
    cairo_close_path(cr);
}

TextStyle Style(double size, std::uint32_t colour, bool bold, double outline,
                std::uint32_t outlineColour, Align align) {
    TextStyle style;
    style.size = size;
    style.colour = colour;
    style.bold = bold;
    style.outline = outline;
    style.outlineColour = outlineColour;
    style.align = align;
    return style;
}
