#pragma once
// Texts laid out to fit the frame they are drawn in: pango measures them, and a text too big
// for its frame is shrunk a little and, if still too wide, wrapped at word boundaries and shrunk
// further, so its ink never touches the frame. Every text drawn this way is noted on its canvas
// (frame and ink, in the picture's pixels) for the contact sheet's check.

#include <cairo.h>

#include <string>
#include <vector>

#include "platform/NonCopyable.h"
#include "tools/mkdata/Canvas.h"

// Pixels kept free between a text's ink and its frame unless a call says otherwise.
constexpr double TextMargin = 4;

// One text laid out by pango in a style; boxes relative to the point it is drawn from.
class TextBlock : NonCopyable {
  public:
    TextBlock(cairo_t* cr, const std::string& text, const TextStyle& style);
    ~TextBlock();

    // Fills (and outlines) the text with its layout's origin at (x, y).
    void Draw(cairo_t* cr, double x, double y) const;

    TextStyle style;
    Box ink;      // the glyphs with their outline
    Box logical;  // the lines as the font sets them
    int lines = 1;

  private:
    PangoLayout* layout;
};

// The style (size and wrap width) in which `text` fits w x h of ink: the style's own size when
// it fits, else the size shrunk down to a fifth smaller, else wrapped to the width and shrunk
// as far as needed.
TextStyle FitText(cairo_t* cr, const std::string& text, TextStyle style, double w, double h);

// Draws `text` fitted into `frame` less `margin`, placed by the style's alignment across and
// centred down, and notes it on the canvas. Returns the ink in the caller's coordinates.
Box DrawTextIn(cairo_t* cr, const std::string& text, const Box& frame, const TextStyle& style,
               double margin = TextMargin);

// `box` from the context's user space to its picture's pixels (the bounds of the corners).
Box ToDevice(cairo_t* cr, const Box& box);
