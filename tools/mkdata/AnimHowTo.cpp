// The short how-to-play that ends the story's prologue: a few panels, each a heading, a small
// picture and a few lines, shown one after another long enough to read.

#include "tools/mkdata/AnimHowTo.h"
#include "tools/mkdata/Animations.h"
#include "tools/mkdata/Layout.h"
#include "tools/mkdata/Output.h"
#include "tools/mkdata/Palette.h"
#include "tools/mkdata/TextLayout.h"
#include "tools/mkdata/Texts.h"
#include "tools/mkdata/Tiles.h"

namespace {

using namespace layout;

// A small button as the match shows it: a coloured bar with its caption.
void MiniButton(cairo_t* cr, double x, double y, const std::string& caption, std::uint32_t colour) {
    RoundedRect(cr, x, y, 98, 30, 7);
    VerticalGradient(cr, y, y + 30, Shade(colour, 0.25), Shade(colour, -0.25));
    cairo_fill_preserve(cr);
    SetColour(cr, palette::Gold);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    DrawTextIn(cr, caption, {x, y, 98, 30}, Style(17, palette::White, true, 1.5, 0x000000), 3);
}

// The pointer, its tip at (x, y).
void Pointer(cairo_t* cr, double x, double y) {
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x, y + 26);
    cairo_line_to(cr, x + 7, y + 20);
    cairo_line_to(cr, x + 12, y + 30);
    cairo_line_to(cr, x + 16, y + 28);
    cairo_line_to(cr, x + 11, y + 18);
    cairo_line_to(cr, x + 19, y + 18);
    cairo_close_path(cr);
    SetColour(cr, palette::White);
    cairo_fill_preserve(cr);
    SetColour(cr, palette::Ink);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

// A small face-down tile of the wall, 40 x 62.
void SmallBack(cairo_t* cr, double x, double y) {
    RoundedRect(cr, x + 1, y + 1, 38, 60, 5);
    VerticalGradient(cr, y, y + 62, palette::TileBack, palette::TileBackDark);
    cairo_fill_preserve(cr);
    SetColour(cr, palette::Gold, 0.7);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
}

void Tile(cairo_t* cr, const Texts& texts, double x, double y, int kind) {
    DrawTileFace(cr, x, y, kind, TileSize::Small, texts.tileGlyphs[kind]);
}

// The pictures of the panels, each inside the `HowToPicture` square at (x, y).
void DrawPicture(cairo_t* cr, const Texts& t, int panel, double x, double y) {
    switch (panel) {
        case 0:  // the wall, clicked; a tile of the hand, clicked
            for (int i = 0; i < 3; ++i)
                SmallBack(cr, x + 10 + i * 42, y + 14);
            Pointer(cr, x + 80, y + 56);
            for (int i = 0; i < 3; ++i)
                Tile(cr, t, x + 10 + i * 42, y + 130, i * 2);
            Pointer(cr, x + 120, y + 168);
            break;
        case 1:  // three sets of three, one made with the wild tile
            for (int row = 0; row < 3; ++row)
                for (int i = 0; i < 3; ++i)
                    Tile(cr, t, x + 22 + i * 42, y + row * 68,
                         row == 2 && i == 2 ? 9 : row * 3 + 1);
            break;
        case 2:  // pon and reach
            Tile(cr, t, x + 4, y + 10, 4);
            Tile(cr, t, x + 46, y + 10, 4);
            SetColour(cr, palette::Gold);
            cairo_set_line_width(cr, 3);
            cairo_move_to(cr, x + 150, y + 41);
            cairo_line_to(cr, x + 100, y + 41);
            cairo_stroke(cr);
            cairo_move_to(cr, x + 92, y + 41);
            cairo_line_to(cr, x + 104, y + 33);
            cairo_line_to(cr, x + 104, y + 49);
            cairo_close_path(cr);
            cairo_fill(cr);
            Tile(cr, t, x + 156, y + 10, 4);
            MiniButton(cr, x + 50, y + 100, t.buttons[1], palette::ButtonPon);
            MiniButton(cr, x + 50, y + 150, t.buttons[2], palette::ButtonReach);
            break;
        default:  // the charm and the win buttons, and a score line
            MiniButton(cr, x + 50, y + 8, t.buttons[3], palette::ButtonWin);
            MiniButton(cr, x + 50, y + 50, t.buttons[0], palette::ButtonItem);
            RoundedRect(cr, x + 6, y + 112, 188, 36, 6);
            SetColour(cr, 0x063A12);
            cairo_fill(cr);
            DrawTextIn(cr, t.total + "  5800", {x + 6, y + 112, 188, 36}, Style(18, 0xFFE89A, true),
                       4);
            Pointer(cr, x + 150, y + 150);
            break;
    }
}

}  // namespace

int HowToPlay(Output& out, AnimBuilder& a, int first) {
    const Texts& t = out.texts;
    const Box& box = HowToPanel;
    const int w = static_cast<int>(box.w), h = static_cast<int>(box.h);
    const std::string screen = "how to play";
    // The places of one panel, in the same spots on every one.
    const Box heading{box.x + PanelMargin, box.y + PanelMargin, box.w - 2 * PanelMargin, 40};
    const Box picture{box.x + 2 * PanelMargin, heading.Bottom() + 10, HowToPicture, HowToPicture};
    const double wordsX = picture.Right() + 2 * PanelMargin;
    const Box words{wordsX, heading.Bottom() + 6, box.Right() - 2 * PanelMargin - wordsX,
                    box.Bottom() - PanelMargin - heading.Bottom() - 6};
    out.Place(screen, "panel", box);
    out.Place(screen, "picture", picture);
    out.Place(screen, "words", words);
    out.MayOverlap(screen, "picture", "panel");
    out.MayOverlap(screen, "words", "panel");
    int at = first;
    for (std::size_t i = 0; i < t.howTo.size(); ++i) {
        Atlas atlas(1024, 512);
        Cell cell = PanelCell(atlas, w, h, 0.96);
        cairo_t* cr = atlas.Cr();
        const double dx = cell.x - box.x, dy = cell.y - box.y;
        Box headInk = DrawTextIn(cr, t.howTo[i].heading, heading.Moved(dx, dy),
                                 Style(28, palette::Gold, true, 0, 0xFFFFFF, Align::Left), 2);
        // A little count of the panels, at the heading's right end.
        std::string count = std::to_string(i + 1) + " / " + std::to_string(t.howTo.size());
        DrawTextIn(cr, count, heading.Moved(dx, dy),
                   Style(16, palette::Paper, false, 0, 0xFFFFFF, Align::Right), 2);
        DrawPicture(cr, t, static_cast<int>(i), picture.x + dx, picture.y + dy);
        TextStyle body = Style(21, palette::Paper, true, 0, 0xFFFFFF, Align::Left);
        body.lineSpacing = 1.15;
        Box bodyInk = DrawTextIn(cr, t.howTo[i].body, words.Moved(dx, dy), body, 2);
        out.PanelText(screen, "panel", t.howTo[i].heading, headInk.Moved(-dx, -dy));
        out.PanelText(screen, "panel", t.howTo[i].body, bodyInk.Moved(-dx, -dy));
        out.NoteScreenText("AMK/T_PRO.amk", {t.howTo[i].body, words, bodyInk.Moved(-dx, -dy)});
        int tex = a.Texture("T_HOW" + std::to_string(i + 1) + ".mst", atlas.canvas);
        const int fade = 12;
        a.Track(a.CentredPart(tex, cell),
                FadeInOut(box.x + box.w / 2, box.y + box.h / 2, at, fade, at + HowToPanelFrames));
        at += HowToPanelFrames;
    }
    return at;
}
