#pragma once
// A cairo picture to draw on, with the few shapes and texts the data set is made of, and its
// pixels as the straight-alpha RGBA rows the data kit's writers take.

#include <cairo.h>
#include <pango/pangocairo.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/NonCopyable.h"

struct Box {
    double x = 0, y = 0, w = 0, h = 0;

    constexpr double Right() const { return x + w; }
    constexpr double Bottom() const { return y + h; }
    constexpr Box Inset(double d) const { return {x + d, y + d, w - 2 * d, h - 2 * d}; }
    constexpr Box Moved(double dx, double dy) const { return {x + dx, y + dy, w, h}; }
};

// A text drawn into its frame, as the contact sheet's check reads it: picture pixels.
struct TextNote {
    std::string text;
    Box frame;
    Box ink;
};

class Canvas : NonCopyable {
  public:
    Canvas(int width, int height);
    ~Canvas();

    // Red-green-blue-alpha, rows top down, alpha not premultiplied.
    std::vector<std::uint8_t> Rgba() const;
    bool SavePng(const std::string& path) const;
    // Makes the picture `newHeight` tall, keeping what is drawn (and the text notes).
    void GrowTo(int newHeight);

    int width;
    int height;
    cairo_surface_t* surface;
    cairo_t* cr;
    std::vector<TextNote> notes;  // the texts laid out into frames on this picture
};

// The canvas whose context `cr` is; null for a context of no canvas.
Canvas* CanvasOf(cairo_t* cr);

enum class Align { Left, Centre, Right };

struct TextStyle {
    double size = 20;  // pixels
    bool bold = false;
    std::uint32_t colour = 0x000000;
    double outline = 0;  // width of the outline around the glyphs, 0 for none
    std::uint32_t outlineColour = 0xFFFFFF;
    Align align = Align::Centre;
    double lineSpacing = 1.0;  // factor on the font's own line height
    double wrapWidth = 0;      // lines longer than this are wrapped at words; 0: never
};

void SetColour(cairo_t* cr, std::uint32_t rgb, double alpha = 1.0);
void AddColourStop(cairo_pattern_t* pattern, double at, std::uint32_t rgb, double alpha = 1.0);
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
// A vertical gradient from `top` to `bottom` as the current source.
void VerticalGradient(cairo_t* cr, double y0, double y1, std::uint32_t top, std::uint32_t bottom,
                      double alpha = 1.0);
// Lighter (amount > 0) or darker (amount < 0) by a fraction toward white or black.
std::uint32_t Shade(std::uint32_t rgb, double amount);
// Sets the face (a pango family list) every text is drawn in from now on: the language's.
void SetTextFace(const std::string& face);
// A pango layout of the text in the data set's face and the style's size, weight, alignment
// and line spacing; the caller unrefs it.
PangoLayout* MakeLayout(cairo_t* cr, const std::string& text, const TextStyle& style);
// Outlines (when the style has an outline) and fills the current path, the glyphs of a layout.
void PaintTextPath(cairo_t* cr, const TextStyle& style);
// Text laid out by pango: `align` is relative to x (left edge, centre or right edge), and the
// block is centred vertically on y. Lines are separated by '\n'. For glyphs placed by their own
// rule (the tiles'); texts in frames go through DrawTextIn.
void DrawText(cairo_t* cr, const std::string& text, double x, double y, const TextStyle& style);
// A five-pointed star centred on (cx, cy) as the current path.
void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner, double turn = 0);
struct PathPoint {
    double x, y;
};
// A closed polygon through the points, from the first, as a new part of the current path.
void PolygonPath(cairo_t* cr, std::initializer_list<PathPoint> points);

// A text style in one line.
TextStyle Style(double size, std::uint32_t colour, bool bold = false, double outline = 0,
                std::uint32_t outlineColour = 0xFFFFFF, Align align = Align::Centre);
