// MST\\G_OBJ2.mst: the nineteen role names, the four score labels and the score digits, drawn
// light on opaque dark plates: the game's score box is translucent, and the tiles and the cat
// behind it would show through the letters' edges.

#include "tools/mkdata/Canvas.h"
#include "tools/mkdata/Digits.h"
#include "tools/mkdata/Output.h"
#include "tools/mkdata/Palette.h"
#include "tools/mkdata/Pictures.h"
#include "tools/mkdata/Roles.h"
#include "tools/mkdata/TextLayout.h"
#include "tools/mkdata/Texts.h"

namespace {

constexpr std::uint32_t PanelPlate = 0x063A12;

void DrawLabel(cairo_t* cr, double x, double y, const std::string& text, std::uint32_t colour,
               bool mark) {
    TextStyle style = Style(26, colour, true, 2.5, PanelPlate, Align::Left);
    RoundedRect(cr, x, y + 1, 222, 38, 6);
    SetColour(cr, PanelPlate);
    cairo_fill(cr);
    double left = x + 6;
    if (mark) {
        // A small diamond before role names.
        cairo_save(cr);
        cairo_move_to(cr, x + 12, y + 12);
        cairo_line_to(cr, x + 20, y + 20);
        cairo_line_to(cr, x + 12, y + 28);
        cairo_line_to(cr, x + 4, y + 20);
        cairo_close_path(cr);
        SetColour(cr, PanelPlate);
        cairo_set_line_width(cr, 3);
        cairo_stroke_preserve(cr);
        SetColour(cr, palette::Gold);
        cairo_fill(cr);
        cairo_restore(cr);
        left = x + 26;
    }
    // Each label is cut as a 222 x 40 region: the ink stays inside it. On the score panel a
    // role's points stand close to the right of its name, so names keep 30 pixels clear.
    double right = mark ? x + 222 - 30 : x + 222;
    DrawTextIn(cr, text, {left, y, right - left, 40}, style, 2);
}

}  // namespace

void MakeScorePanel(Output& out) {
    Canvas c(512, 480);
    for (const RoleRecord& role : SetRoles()) {
        int n = role.nameIndex;
        double x = n < 12 ? 0 : 222;
        double y = n < 5 ? 40 * n : n < 12 ? 200 + 40 * (n - 5) : 40 * (n - 12);
        DrawLabel(c.cr, x, y, out.texts.roles[n], 0xFFE89A, true);
    }
    DrawLabel(c.cr, 222, 280, out.texts.selfDrawn, palette::White, false);
    DrawLabel(c.cr, 222, 320, out.texts.reach, palette::White, false);
    DrawLabel(c.cr, 222, 360, out.texts.basePoints, palette::White, false);
    DrawLabel(c.cr, 222, 400, out.texts.total, 0xFFE89A, false);
    DigitLook digits;
    digits.top = palette::White;
    digits.bottom = 0xFFE089;
    digits.outline = PanelPlate;
    digits.plate = true;
    digits.outlineWidth = 2.5;
    digits.sizeFactor = 0.85;
    DrawDigitStrip(c.cr, 222, 440, 26, 40, digits);
    out.Mst("MST/G_OBJ2.mst", c);
}
