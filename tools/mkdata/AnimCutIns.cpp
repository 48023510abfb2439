// The match's banners and calls: the opening panel, reach, pon, both wins, the round without a
// winner, and the item with its effect.

#include <cmath>

#include "tools/mkdata/Animations.h"
#include "tools/mkdata/Layout.h"
#include "tools/mkdata/Output.h"
#include "tools/mkdata/Palette.h"
#include "tools/mkdata/Sounds.h"
#include "tools/mkdata/TextLayout.h"
#include "tools/mkdata/Texts.h"

namespace {

// A burst of rays behind a call, drawn with additive blending.
Cell BurstCell(Atlas& atlas, int size, std::uint32_t colour) {
    Cell cell = atlas.Take(size, size);
    cairo_t* cr = atlas.Cr();
    double cx = cell.x + size / 2.0, cy = cell.y + size / 2.0, r = size / 2.0;
    cairo_save(cr);
    // The canvas is shared by all cells of the atlas, so the clip keeps the rays off the
    // neighbours; the restore at the end lifts it for later drawing.
    cairo_rectangle(cr, cell.x, cell.y, size, size);
    cairo_clip(cr);
    // The fade starts at a tenth of the radius, so the middle keeps the full 0.9 before the rays
    // thin out to nothing at the cell's edge.
    cairo_pattern_t* fade = cairo_pattern_create_radial(cx, cy, r * 0.1, cx, cy, r);
    AddColourStop(fade, 0, colour, 0.9);
    AddColourStop(fade, 1, colour, 0);
    // Sixteen steps of pi / 8 make the full circle. Each ray is a triangle 0.16 radians wide,
    // about 9 degrees of its 22.5, which leaves gaps between them.
    for (int i = 0; i < 16; ++i) {
        double a = i * M_PI / 8;
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx + r * std::cos(a - 0.08), cy + r * std::sin(a - 0.08));
        cairo_line_to(cr, cx + r * std::cos(a + 0.08), cy + r * std::sin(a + 0.08));
        cairo_close_path(cr);
    }
    // The rays form one path and are filled together, so the gradient runs from the common centre
    // through all of them.
    cairo_set_source(cr, fade);
    cairo_fill(cr);
    cairo_pattern_destroy(fade);
    cairo_restore(cr);
    return cell;
}

// Three circles, each fainter and thinner towards the inside. For a size of 120 the radii are 54,
// 51 and 48, the widths 4, 3 and 2 and the opacities 0.9, 0.6 and 0.3; the outermost line ends at
// 56, inside the cell's 60.
Cell RingCell(Atlas& atlas, int size, std::uint32_t colour) {
    Cell cell = atlas.Take(size, size);
    cairo_t* cr = atlas.Cr();
    double cx = cell.x + size / 2.0, cy = cell.y + size / 2.0;
    for (int k = 0; k < 3; ++k) {
        cairo_arc(cr, cx, cy, size / 2.0 - 6 - k * 3, 0, 2 * M_PI);
        SetColour(cr, colour, 0.9 - k * 0.3);
        cairo_set_line_width(cr, 4 - k);
        // Stroking also clears the path; otherwise the next arc would be joined to this one by a
        // line.
        cairo_stroke(cr);
    }
    return cell;
}

// A call on one line, as large as fits the atlas: the player's calls stand near the bottom of
// the screen, where a second line would fall off it.
Cell CallCell(Atlas& atlas, const std::string& text, std::uint32_t colour) {
    // The outline dark enough for the white letters to read against it over any table.
    TextStyle style = Style(68, palette::White, true, 7, Shade(colour, -0.45));
    while (style.size > 30 && TextBlock(atlas.Cr(), text, style).ink.w > 460) {
        style.size -= 2;
        style.outline = style.size / 10;
    }
    return TextCell(atlas, text, style, 12);
}

// A call over a burst: pops in, holds, and flies off larger.
void Call(Output& out, const char* file, const std::string& text, std::uint32_t colour,
          const char* sound) {
    Atlas atlas(512, 512);
    Cell word = CallCell(atlas, text, colour);
    // Blended normally in the call's own colour: added to the tiles' faces the rays would turn
    // white around the white letters.
    Cell burst = BurstCell(atlas, 300, colour);
    AnimBuilder a(70);
    int tex = a.Texture(MstBeside(file), atlas.canvas);
    a.Track(a.CentredPart(tex, burst),
            {Key(0, 0, 0, 0.3, 0, 0, ease::Out), Key(10, 0, 0, 1.0, 20, 0.9),
             Key(50, 0, 0, 1.1, 60, 0.6), Key(68, 0, 0, 1.4, 80, 0), Hidden(69)});
    a.Track(a.CentredPart(tex, word),
            {Key(0, 0, 0, 3, 0, 0, ease::Out), Key(9, 0, 0, 0.9, 0, 1, ease::Out),
             Key(13, 0, 0, 1, 0, 1), Key(50, 0, 0, 1, 0, 1, ease::In), Key(68, 0, -20, 1.3, 0, 0),
             Hidden(69)});
    a.Cue(1, a.Sound(sound));
    // Shown where the player's calls appear.
    WriteAnimation(out, "AMK", file, a);
}

void StartPanel(Output& out) {
    // The opening: "勝負！" over the table, then the panel that asks for the dice guess; the
    // odd and even buttons appear on its lower half.
    using namespace layout;
    Atlas atlas(1024, 512);
    const int pw = static_cast<int>(DicePanel.w), ph = static_cast<int>(DicePanel.h);
    Cell panel = atlas.Take(pw, ph);
    cairo_t* cr = atlas.Cr();
    RoundedRect(cr, panel.x + 2, panel.y + 2, pw - 4, ph - 4, 14);
    SetColour(cr, palette::Night, 0.94);
    cairo_fill_preserve(cr);
    SetColour(cr, palette::Gold);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // The heading and the question inside the gold line, above the buttons.
    const double toScreenX = DicePanel.x - panel.x, toScreenY = DicePanel.y - panel.y;
    const double buttonsTop = OddButton.y - toScreenY;
    TextStyle head = Style(24, palette::Gold, true);
    Box headInk = DrawTextIn(cr, out.texts.dealerHeading,
                             {double(panel.x), double(panel.y), double(pw), 52}, head, PanelMargin);
    TextStyle ask = Style(17, palette::Paper);
    Box askInk = DrawTextIn(
        cr, out.texts.dealerQuestion,
        {double(panel.x), panel.y + 40.0, double(pw), buttonsTop - panel.y - 40}, ask, PanelMargin);
    for (const auto& [text, ink] :
         {std::pair{out.texts.dealerHeading, headInk}, std::pair{out.texts.dealerQuestion, askInk}})
        out.PanelText("match, dice question", "dice panel", text, ink.Moved(toScreenX, toScreenY));
    TextStyle call = Style(84, palette::White, true, 8, palette::Vermilion);
    Cell word = TextCell(atlas, out.texts.letsPlay, call, 12);
    Cell burst = BurstCell(atlas, 320, 0xFFC060);

    AnimBuilder a(100);
    int tex = a.Texture("G_START.mst", atlas.canvas);
    // The panel's centre, from the point the animation is drawn at.
    const double cx = DicePanel.x + pw / 2.0 - StartX, cy = DicePanel.y + ph / 2.0 - StartY;
    a.Track(a.CentredPart(tex, burst),
            {Glow(0, cx, cy, 0.3, 0, 0, ease::Out), Glow(12, cx, cy, 1.1, 30, 0.9),
             Glow(55, cx, cy, 1.2, 80, 0.5), Glow(70, cx, cy, 1.5, 100, 0), Hidden(71, cx, cy)});
    a.Track(
        a.CentredPart(tex, word),
        {Key(0, cx, cy, 3, 0, 0, ease::Out), Key(12, cx, cy, 0.9, 0, 1), Key(16, cx, cy, 1, 0, 1),
         Key(55, cx, cy, 1, 0, 1, ease::In), Key(70, cx, cy - 30, 0.6, 0, 0), Hidden(71, cx, cy)});
    a.Track(
        a.CentredPart(tex, panel),
        {Hidden(0, cx, cy), Key(62, cx, cy + 20, 0.9, 0, 0, ease::Out), Key(82, cx, cy, 1, 0, 1)});
    a.Cue(1, a.Sound(cue::Start));
    WriteAnimation(out, "AMK", "G_START.amk", a);
}

void RoundEnd(Output& out) {
    Atlas atlas(1024, 256);
    Cell band = atlas.Take(800, 130);
    cairo_t* cr = atlas.Cr();
    cairo_pattern_t* shade = cairo_pattern_create_linear(band.x, 0, band.x + band.w, 0);
    // Opaque where the words stand, so the tiles under the band never show through them.
    cairo_pattern_add_color_stop_rgba(shade, 0, 0.06, 0.08, 0.2, 0);
    cairo_pattern_add_color_stop_rgba(shade, 0.12, 0.06, 0.08, 0.2, 1);
    cairo_pattern_add_color_stop_rgba(shade, 0.88, 0.06, 0.08, 0.2, 1);
    cairo_pattern_add_color_stop_rgba(shade, 1, 0.06, 0.08, 0.2, 0);
    cairo_rectangle(cr, band.x, band.y + 5, band.w, band.h - 10);
    cairo_set_source(cr, shade);
    cairo_fill(cr);
    cairo_pattern_destroy(shade);
    TextStyle word = Style(64, palette::Paper, true, 4, palette::Night);
    Cell text = TextCell(atlas, out.texts.roundOver, word, 8);
    TextStyle note = Style(20, palette::Paper, true);
    Cell small = TextCell(atlas, out.texts.roundOverNote, note, 4);

    AnimBuilder a(130);
    int tex = a.Texture("G_END.mst", atlas.canvas);
    a.Track(a.CentredPart(tex, band),
            {Key(0, 0, 0, 1, 0, 0), Key(15, 0, 0, 1, 0, 1), Key(105, 0, 0, 1, 0, 1),
             Key(125, 0, 0, 1, 0, 0), Hidden(126)});
    a.Track(a.CentredPart(tex, text),
            {Hidden(0, -80, -14), Key(8, -80, -14, 1, 0, 0, ease::Out), Key(28, 0, -14, 1, 0, 1),
             Key(105, 0, -14, 1, 0, 1), Key(125, 60, -14, 1, 0, 0), Hidden(126)});
    a.Track(a.CentredPart(tex, small), FadeInOut(0, 36, 30, 15, 125));
    a.Cue(1, a.Sound(cue::RoundEnd));
    WriteAnimation(out, "AMK", "G_END.amk", a);
}

// The charm the item button stands for: a small brocade pouch with a knot.
Cell CharmCell(Atlas& atlas, int w, int h, const std::string& glyphText) {
    Cell cell = atlas.Take(w, h);
    cairo_t* cr = atlas.Cr();
    double x = cell.x, y = cell.y;
    // The measures are fractions of the cell, so the same drawing serves the 56 x 72 charm of Item
    // and the 64 x 82 one of ItemEffect.
    RoundedRect(cr, x + w * 0.12, y + h * 0.2, w * 0.76, h * 0.76, w * 0.14);
    VerticalGradient(cr, y, y + h, 0xB05AD8, 0x6A2590);
    cairo_fill_preserve(cr);
    SetColour(cr, palette::Gold);
    // The line follows the size, 2.3 for a width of 56, but stays at 1.5 for widths below 36.
    cairo_set_line_width(cr, std::max(1.5, w / 24.0));
    cairo_stroke(cr);
    // In a 72-high cell the knot spans y 4.8 to 18.2 and the pouch starts at 14.4; drawn
    // afterwards, it covers the top of the pouch's line.
    cairo_arc(cr, x + w / 2.0, y + h * 0.16, w * 0.12, 0, 2 * M_PI);
    SetColour(cr, palette::Gold);
    cairo_fill(cr);
    TextStyle glyph = Style(h * 0.4, palette::Gold, true, h * 0.02, 0x3A0D55);
    DrawTextIn(cr, glyphText, {x + w * 0.12, y + h * 0.3, w * 0.76, h * 0.6}, glyph, 2);
    return cell;
}

void Item(Output& out) {
    Atlas atlas(256, 256);
    Cell charm = CharmCell(atlas, 56, 72, out.texts.charmGlyph);
    Cell ring = RingCell(atlas, 120, 0xFFE080);
    AnimBuilder a(80);
    int tex = a.Texture("G_ITEM.mst", atlas.canvas);
    a.Track(a.CentredPart(tex, ring), {Hidden(0), Glow(1, 0, 0, 0.2, 0, 1, ease::Out),
                                       Glow(25, 0, 0, 1.4, 0, 0), Hidden(26)});
    // The charm jumps up, rocks from -8 to 6 to -4 while it hangs there, then rises further as it
    // shrinks and fades. The ring is already gone by frame 25.
    a.Track(a.CentredPart(tex, charm),
            {Hidden(0), Key(1, 0, 0, 0.2, 0, 0, ease::Out), Key(16, 0, -50, 1.2, -8, 1),
             Key(30, 0, -54, 1.0, 6, 1), Key(45, 0, -54, 1.0, -4, 1, ease::In),
             Key(75, 0, -120, 0.8, 0, 0), Hidden(76)});
    a.Cue(1, a.Sound(cue::Item));
    WriteAnimation(out, "AMK", "G_ITEM.amk", a);
}

void ItemEffect(Output& out) {
    // Over the player's last discard: a guarding ring, the charm and a "無効" stamp.
    Atlas atlas(512, 256);
    Cell ring = RingCell(atlas, 160, 0x9FE8FF);
    Cell charm = CharmCell(atlas, 64, 82, out.texts.charmGlyph);
    Cell stamp = atlas.Take(120, 70);
    cairo_t* cr = atlas.Cr();
    RoundedRect(cr, stamp.x + 4, stamp.y + 4, 112, 62, 8);
    SetColour(cr, palette::Vermilion, 0.9);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    TextStyle word = Style(40, palette::Vermilion, true, 2, palette::White);
    // The 5-wide line reaches 2.5 inside its path at 4, so the free space starts at 6.5 and
    // measures 112 - 5 by 62 - 5; the text box is exactly that.
    DrawTextIn(cr, out.texts.blocked, {stamp.x + 6.5, stamp.y + 6.5, 107, 57}, word, 3);
    AnimBuilder a(110);
    int tex = a.Texture("G_ITEMEF.mst", atlas.canvas);
    // One part serves two tracks. The second ring starts at frame 20 while the first is still
    // spreading until 30, and one track could not show both sizes at once.
    int ringPart = a.CentredPart(tex, ring);
    a.Track(ringPart, {Glow(0, 0, 0, 0.2, 0, 1, ease::Out), Glow(30, 0, 0, 1.6, 0, 0), Hidden(31)});
    a.Track(ringPart, {Hidden(0), Glow(20, 0, 0, 0.2, 0, 1, ease::Out), Glow(50, 0, 0, 1.6, 0, 0),
                       Hidden(51)});
    a.Track(a.CentredPart(tex, charm),
            {Key(0, 0, -60, 0.3, 0, 0, ease::Out), Key(18, 0, -95, 1, 0, 1),
             Key(90, 0, -95, 1, 0, 1), Key(108, 0, -110, 1, 0, 0), Hidden(109)});
    // The stamp waits for the charm, which arrives at 18, then drops from 2.2 times its size to 1
    // between 32 and 40. Both fade over the same frames, 90 to 108.
    a.Track(a.CentredPart(tex, stamp),
            {Hidden(0), Key(32, 0, 0, 2.2, -12, 0, ease::Out), Key(40, 0, 0, 1, -12, 1),
             Key(90, 0, 0, 1, -12, 1), Key(108, 0, 0, 1, -12, 0), Hidden(109)});
    a.Cue(1, a.Sound(cue::Guard));
    WriteAnimation(out, "AMK", "G_ITEMEF.amk", a);
}

}  // namespace

// Each animation has its own atlas and builder, so they share nothing but `out`. Call derives the
// picture's name from the file name: "G_PON.amk" also writes "G_PON.mst".
void MakeCutIns(Output& out) {
    StartPanel(out);
    Call(out, "G_REACH.amk", out.texts.reachCall, 0x1D6FC4, cue::CutIn);
    Call(out, "G_PON.amk", out.texts.ponCall, 0x208A3A, cue::CutIn);
    Call(out, "G_AGARI.amk", out.texts.selfDrawnCall, 0xD9412B, cue::Win);
    Call(out, "G_AGARI2.amk", out.texts.discardCall, 0xC0307A, cue::Win);
    RoundEnd(out);
    Item(out);
    ItemEffect(out);
}
