// MST\\G_OBJ.mst: six rows of buttons in four looks each (normal, pressed, hover, disabled),
// then the points and turns digit strips.

#include <string>

#include "tools/mkdata/Canvas.h"
#include "tools/mkdata/Digits.h"
#include "tools/mkdata/Output.h"
#include "tools/mkdata/Palette.h"
#include "tools/mkdata/Pictures.h"
#include "tools/mkdata/TextLayout.h"
#include "tools/mkdata/Texts.h"

namespace {

// Paints one sheet of buttons and digits. MakeButtons walks a grid in which the row picks colour
// and caption and the column picks one of these looks. DrawButton paints one cell from shadow to
// caption and derives its shades from the row's base colour, except for the disabled look, which
// is grey. Two digit strips fill the space below the grid, and the finished canvas goes to Output.
enum class Look { Normal, Pressed, Hover, Disabled };

void DrawButton(cairo_t* cr, double x, double y, std::uint32_t base, const std::string& caption,
                Look look) {
    const double w = 98, h = 32;
    std::uint32_t colour = base;
    if (look == Look::Hover)
        colour = Shade(base, 0.3);
    if (look == Look::Pressed)
        colour = Shade(base, -0.25);
    if (look == Look::Disabled)
        colour = 0x8A8A8A;
    // A pressed button moves down by 2 but right by only 1, since x takes half the inset. Its rim
    // then ends at x + 97 and y + 31, still inside the 98 by 32 cell.
    double inset = look == Look::Pressed ? 2 : 0;
    // Drop shadow and gold rim; a pressed button sinks into its shadow.
    if (look != Look::Pressed) {
        RoundedRect(cr, x + 2, y + 3, w - 3, h - 3, 7);
        SetColour(cr, 0x000000, 0.35);
        cairo_fill(cr);
    }
    RoundedRect(cr, x + 1 + inset / 2, y + 1 + inset, w - 3, h - 4, 7);
    VerticalGradient(cr, y, y + h, look == Look::Disabled ? 0xB0B0B0 : palette::Gold,
                     look == Look::Disabled ? 0x707070 : palette::GoldDark);
    cairo_fill(cr);
    RoundedRect(cr, x + 3 + inset / 2, y + 3 + inset, w - 7, h - 8, 5);
    // A dark top and a lighter bottom make the face look sunken; the other looks are lit from
    // above.
    if (look == Look::Pressed)
        VerticalGradient(cr, y, y + h, Shade(colour, -0.2), Shade(colour, 0.1));
    else
        VerticalGradient(cr, y, y + h, Shade(colour, 0.25), Shade(colour, -0.2));
    cairo_fill(cr);
    if (look != Look::Pressed && look != Look::Disabled) {
        RoundedRect(cr, x + 6, y + 4, w - 13, 8, 4);
        SetColour(cr, palette::White, look == Look::Hover ? 0.45 : 0.3);
        cairo_fill(cr);
    }
    TextStyle text = Style(19, look == Look::Disabled ? 0xD4D4D4 : palette::White, true,
                           look == Look::Disabled ? 0 : 1.6, Shade(colour, -0.5));
    // Within the coloured face, clear of the gold rim.
    DrawTextIn(cr, caption, {x + 3 + inset / 2, y + 3 + inset, w - 7, h - 8}, text, 2);
}

}  // namespace

void MakeButtons(Output& out) {
    // Rows in the order of the region ids: item, pon, reach, win, odd, even.
    const std::uint32_t colours[6] = {palette::ButtonItem, palette::ButtonPon, palette::ButtonReach,
                                      palette::ButtonWin,  palette::ButtonOdd, palette::ButtonEven};
    const Look looks[4] = {Look::Normal, Look::Pressed, Look::Hover, Look::Disabled};
    // Four cells of 98 give the width of 392. Six rows of 32 end at 192, and two strips of 26
    // bring the height to 244, so a change to one of these sizes must be carried through here.
    Canvas c(392, 244);
    for (int r = 0; r < 6; ++r)
        for (int l = 0; l < 4; ++l)
            DrawButton(c.cr, 98 * l, 32 * r, colours[r], out.texts.buttons[r], looks[l]);
    DigitLook points;
    points.top = 0xFFF6C8;
    points.bottom = palette::Gold;
    points.outline = palette::WoodDark;
    points.outlineWidth = 2.2;
    points.sizeFactor = 0.9;
    DrawDigitStrip(c.cr, 0, 192, 24, 26, points);
    DigitLook turns;
    turns.top = palette::White;
    turns.bottom = 0xD8F0E0;
    turns.outline = palette::FeltDark;
    turns.outlineWidth = 2;
    turns.sizeFactor = 0.9;
    DrawDigitStrip(c.cr, 0, 218, 16, 26, turns);
    out.Mst("MST/G_OBJ.mst", c);
}
