// The scene animations: our logo, the title, the story's prologue and the epilogue.

#include <cmath>

#include "tools/mkdata/AnimHowTo.h"
#include "tools/mkdata/Animations.h"
#include "tools/mkdata/Cat.h"
#include "tools/mkdata/Emblems.h"
#include "tools/mkdata/Layout.h"
#include "tools/mkdata/Output.h"
#include "tools/mkdata/Palette.h"
#include "tools/mkdata/Sounds.h"
#include "tools/mkdata/TextLayout.h"
#include "tools/mkdata/Texts.h"
#include "tools/mkdata/Tiles.h"

namespace {

// A large tile face, drawn at `scale` (so that it stays sharp when shown bigger).
Cell TileCell(Atlas& atlas, const Texts& texts, int kind, double scale = 1) {
    Cell cell = atlas.Take(static_cast<int>(std::ceil(62 * scale)),
                           static_cast<int>(std::ceil(98 * scale)));
    cairo_save(atlas.Cr());
    cairo_translate(atlas.Cr(), cell.x, cell.y);
    cairo_scale(atlas.Cr(), scale, scale);
    DrawTileFace(atlas.Cr(), 0, 0, kind, TileSize::Large, texts.tileGlyphs[kind]);
    cairo_restore(atlas.Cr());
    return cell;
}

Cell SparkleCell(Atlas& atlas, int size) {
    Cell cell = atlas.Take(size, size);
    cairo_t* cr = atlas.Cr();
    double cx = cell.x + size / 2.0, cy = cell.y + size / 2.0, r = size / 2.0;
    cairo_pattern_t* glow = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(glow, 0, 1, 1, 0.9, 0.9);
    cairo_pattern_add_color_stop_rgba(glow, 0.25, 1, 0.85, 0.4, 0.35);
    cairo_pattern_add_color_stop_rgba(glow, 1, 1, 0.8, 0.3, 0);
    cairo_set_source(cr, glow);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(glow);
    SetColour(cr, 0xFFFFF0);
    cairo_move_to(cr, cx, cy - r);
    cairo_line_to(cr, cx + r * 0.08, cy);
    cairo_line_to(cr, cx, cy + r);
    cairo_line_to(cr, cx - r * 0.08, cy);
    cairo_close_path(cr);
    cairo_move_to(cr, cx - r, cy);
    cairo_line_to(cr, cx, cy + r * 0.08);
    cairo_line_to(cr, cx + r, cy);
    cairo_line_to(cr, cx, cy - r * 0.08);
    cairo_close_path(cr);
    cairo_fill(cr);
    return cell;
}

void Logo(Output& out) {
    Atlas atlas(512, 256);
    Cell tile = TileCell(atlas, out.texts, 9, 1.6);
    TextStyle name = Style(44, palette::Ink, true);
    Cell word = TextCell(atlas, out.texts.studio, name, 4);
    TextStyle latin = Style(18, palette::GoldDark);
    Cell sub = TextCell(atlas, out.texts.studioCaption, latin, 4);
    Cell shine = SparkleCell(atlas, 64);

    AnimBuilder a(200);
    int tex = a.Texture("LOGO.mst", atlas.canvas);
    int tilePart = a.CentredPart(tex, tile);
    int wordPart = a.CentredPart(tex, word);
    int subPart = a.CentredPart(tex, sub);
    int shinePart = a.CentredPart(tex, shine);
    a.Track(tilePart, {Key(0, 0, -50, 2.5, -30, 0, ease::Out), Key(30, 0, -50, 1, 0, 1),
                       Key(160, 0, -50, 1, 0, 1), Key(190, 0, -50, 1, 0, 0), Hidden(191)});
    a.Track(wordPart, {Hidden(0), Key(36, -30, 70, 1, 0, 0, ease::Out), Key(66, 0, 70, 1, 0, 1),
                       Key(160, 0, 70, 1, 0, 1), Key(190, 0, 70, 1, 0, 0), Hidden(191)});
    a.Track(subPart, FadeInOut(0, 112, 60, 25, 190));
    // Added to the white screen a sparkle would not show: this one is blended normally.
    a.Track(shinePart, Twinkle(34, -118, 30, 1.4, false));
    a.Cue(30, a.Sound(cue::Bell));
    WriteAnimation(out, "AMK", "LOGO.amk", a);
}

void Title(Output& out) {
    Atlas atlas(1024, 512);
    TextStyle big = Style(112, 0xFFD35A, true, 7, palette::WoodDark);
    Cell title = TextCell(atlas, out.texts.title, big, 16);
    TextStyle sub = Style(36, palette::Paper, true, 4, palette::Night);
    Cell trial = TextCell(atlas, out.texts.trial, sub, 8);
    TextStyle tag = Style(22, palette::Paper, false, 3, palette::Night);
    Cell line = TextCell(atlas, out.texts.tagline, tag, 6);
    Cell tiles[5];
    const int kinds[5] = {0, 1, 9, 7, 8};
    for (int i = 0; i < 5; ++i)
        tiles[i] = TileCell(atlas, out.texts, kinds[i]);
    Cell shine = SparkleCell(atlas, 96);

    AnimBuilder a(330);
    int tex = a.Texture("T_INTRO.png", atlas.canvas);
    for (int i = 0; i < 5; ++i) {
        int part = a.Part(tex, tiles[i], 31, 200);  // turned about a point below the tile
        double angle = (i - 2) * 17;
        int in = 4 + i * 5;
        a.Track(part, {Hidden(0, 400, 620), Key(in, 400, 860, 1, 0, 0, ease::Out),
                       Key(in + 30, 400, 620, 1.2, angle, 1), Key(290, 400, 620, 1.2, angle, 1),
                       Key(320, 400, 620, 1.2, angle, 0), Hidden(321, 400, 620)});
    }
    int titlePart = a.CentredPart(tex, title);
    a.Track(titlePart,
            {Hidden(0, 400, 200), Key(30, 400, 200, 3, 0, 0, ease::Out),
             Key(50, 400, 200, 0.95, 0, 1, ease::Out), Key(58, 400, 200, 1, 0, 1),
             Key(290, 400, 200, 1, 0, 1), Key(320, 400, 200, 1.15, 0, 0), Hidden(321, 400, 200)});
    // A logo in a script the language does not read gets its name spelt out under it.
    double trialY = 300;
    if (!out.texts.subtitle.empty()) {
        TextStyle under = Style(30, 0xFFE9A0, true, 4, palette::WoodDark);
        Cell subtitle = TextCell(atlas, out.texts.subtitle, under, 8);
        a.Track(a.CentredPart(tex, subtitle), FadeInOut(400, 292, 60, 25, 320));
        trialY = 346;
    }
    a.Track(a.CentredPart(tex, trial), FadeInOut(400, trialY, 70, 25, 320));
    a.Track(a.CentredPart(tex, line), FadeInOut(400, 548, 95, 30, 320));
    int shinePart = a.CentredPart(tex, shine);
    const double spots[3][2] = {{215, 150}, {590, 170}, {470, 250}};
    for (int s = 0; s < 3; ++s) {
        int at = 70 + s * 55;
        double x = spots[s][0], y = spots[s][1];
        a.Track(shinePart, Twinkle(x, y, at, 1.0));
    }
    a.Cue(30, a.Sound(cue::Title));
    WriteAnimation(out, "AMK", "T_INTRO.amk", a);
}

// The lines of a story page, one cell each, stacked down a column of the page.
struct StoryPage {
    std::vector<std::string> texts;
    std::vector<Cell> lines;
    std::vector<double> centres;  // of each line on the screen, down the column
};

// Lays the lines out in one size for the whole page: a little smaller rather than wrapped, else
// as large as fits with the lines too wide for the column wrapped. Speech (the lines that begin
// with the language's quotation mark) in the speech colour.
StoryPage LayOutPage(Atlas& atlas, const std::vector<std::string>& texts, const Box& column,
                     std::uint32_t speech, const std::string& quote) {
    const int margin = 3;
    const double room = column.w - 2 * margin;
    const double full = 25;
    std::vector<TextStyle> styles;
    double gap = 0;
    // The styles of every line at `size`; false when a line must wrap and may not, or when the
    // lines do not fit the column's height with a little space between them.
    auto layOut = [&](double size, bool wrap) {
        styles.clear();
        double height = 0;
        for (const std::string& text : texts) {
            TextStyle style = Style(size, text.rfind(quote, 0) == 0 ? speech : palette::Paper, true,
                                    0, 0xFFFFFF, Align::Left);
            if (TextBlock(atlas.Cr(), text, style).ink.w > room) {
                if (!wrap)
                    return false;
                style.wrapWidth = room;
            }
            height += TextBlock(atlas.Cr(), text, style).ink.h + 2 * margin;
            styles.push_back(style);
        }
        gap = std::min(16.0, (column.h - height) / static_cast<double>(texts.size() - 1));
        return gap >= 4;
    };
    bool whole = false;
    for (double size = full; size >= full * 0.8 && !whole; size -= 0.25)
        whole = layOut(size, false);
    for (double size = full; !whole && !layOut(size, true) && size > 8;)
        size -= 0.25;
    StoryPage page;
    page.texts = texts;
    double y = column.y;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        Cell cell = TextCell(atlas, texts[i], styles[i], margin);
        page.lines.push_back(cell);
        page.centres.push_back(y + cell.h / 2.0);
        y += cell.h + gap;
    }
    return page;
}

// Lines that fade in one after another from `left`, then all fade out together; each line's
// ink is noted against the page's frame and the pictures beside it.
void StoryLines(Output& out, const char* name, AnimBuilder& a, int tex, const StoryPage& page,
                double left, int first, int every, int outAt, const Box& frame,
                const std::vector<Box>& clear, const std::string& screen) {
    for (std::size_t i = 0; i < page.lines.size(); ++i) {
        const Cell& line = page.lines[i];
        int part = a.Part(tex, line, 0, line.h / 2);
        double y = page.centres[i];
        int in = first + static_cast<int>(i) * every;
        a.Track(part, {Hidden(0, left, y), Key(in, left - 16, y, 1, 0, 0, ease::Out),
                       Key(in + 24, left, y, 1, 0, 1), Key(outAt - 30, left, y, 1, 0, 1),
                       Key(outAt, left, y, 1, 0, 0), Hidden(outAt + 1, left, y)});
        Box ink = line.ink.Moved(left, y - line.h / 2);
        out.NoteScreenText(name, {page.texts[i], frame, ink}, clear);
        out.PanelText(screen, "panel", page.texts[i], ink);
    }
}

// Where a centred part of `cell` lies on the screen when placed at (x, y).
Box OnScreen(const Cell& cell, double x, double y) {
    return {x - cell.w / 2, y - cell.h / 2, static_cast<double>(cell.w),
            static_cast<double>(cell.h)};
}

// The inside of a story panel centred at (x, y): within its gold line.
Box PanelInside(const Cell& panel, double x, double y) {
    return OnScreen(panel, x, y).Inset(3);
}

void Prologue(Output& out) {
    Atlas atlas(1024, 1024);
    Cell panel = PanelCell(atlas, 720, 380, 0.72);
    // The cat looks on from the panel's lower right corner; the lines keep left of it.
    Cell face = atlas.Take(120, 120);
    DrawCatHead(atlas.Cr(), face.x + 60, face.y + 68, 44, Mood::Smug);
    const Box inside = PanelInside(panel, 400, 300);
    const Box faceBox = OnScreen(face, 690, 420);
    const double left = 80;
    Box column{left, inside.y + 20, faceBox.x - TextMargin - left, inside.h - 40};
    StoryPage page = LayOutPage(atlas, out.texts.prologue, column, 0xFFE089, out.texts.quote);

    // The story, then the how-to-play; the scene starts the match when the last panel is gone.
    const int storyEnd = 596;
    AnimBuilder a(storyEnd + static_cast<int>(out.texts.howTo.size()) * layout::HowToPanelFrames +
                  4);
    int tex = a.Texture("T_PRO.mst", atlas.canvas);
    a.Track(a.CentredPart(tex, panel), FadeInOut(400, 300, 0, 20, 590));
    StoryLines(out, "AMK/T_PRO.amk", a, tex, page, left, 20, 70, 590, inside, {faceBox},
               "prologue");
    out.Place("prologue", "panel", OnScreen(panel, 400, 300));
    out.Place("prologue", "cat's face", faceBox);
    out.MayOverlap("prologue", "cat's face", "panel");
    a.Track(a.CentredPart(tex, face),
            {Hidden(0, 690, 420), Key(230, 690, 460, 0.6, -20, 0, ease::Out),
             Key(250, 690, 420, 1, 0, 1), Key(560, 690, 420, 1, 0, 1), Key(590, 690, 420, 1, 0, 0),
             Hidden(591, 690, 420)});
    HowToPlay(out, a, storyEnd);
    WriteAnimation(out, "AMK", "T_PRO.amk", a);
}

void Epilogue(Output& out) {
    // Above the cat and the moon of the picture it is shown over.
    using namespace layout;
    Atlas atlas(1024, 1024);
    const Box& box = EpiloguePanel;
    Cell panel = PanelCell(atlas, static_cast<int>(box.w), static_cast<int>(box.h), 0.72);
    const double px = box.x + box.w / 2, py = box.y + box.h / 2;
    const Box inside = PanelInside(panel, px, py);
    const double left = box.x + 2 * PanelMargin;
    TextStyle end = Style(28, palette::Gold, true);
    Cell fin = TextCell(atlas, out.texts.theEnd, end, 4);
    Box column{left, box.y + PanelMargin + 6, box.Right() - 2 * PanelMargin - left,
               box.h - 2 * PanelMargin - 12 - fin.h};
    StoryPage page = LayOutPage(atlas, out.texts.epilogue, column, 0xFFE089, out.texts.quote);
    const double finY = box.Bottom() - PanelMargin - fin.h / 2.0;
    Cell bell = atlas.Take(48, 48);
    cairo_t* cr = atlas.Cr();
    cairo_arc(cr, bell.x + 24, bell.y + 26, 18, 0, 2 * M_PI);
    VerticalGradient(cr, bell.y + 8, bell.y + 44, 0xFFF0A0, palette::GoldDark);
    cairo_fill(cr);
    SetColour(cr, palette::WoodDark);
    cairo_set_line_width(cr, 2);
    cairo_move_to(cr, bell.x + 12, bell.y + 30);
    cairo_line_to(cr, bell.x + 36, bell.y + 30);
    cairo_stroke(cr);
    cairo_arc(cr, bell.x + 24, bell.y + 26, 18, 0, 2 * M_PI);
    cairo_stroke(cr);
    Cell shine = SparkleCell(atlas, 80);

    // Frames 0 to 60 are never shown: the ending starts the epilogue at frame 60.
    AnimBuilder a(700);
    int tex = a.Texture("T_EPI.mst", atlas.canvas);
    a.Track(a.CentredPart(tex, panel), FadeInOut(px, py, 60, 20, 690));
    const Box bellBox = Bell;
    StoryLines(out, "AMK/T_EPI.amk", a, tex, page, left, 80, 90, 690, inside, {bellBox},
               "epilogue");
    a.Track(a.CentredPart(tex, fin), FadeInOut(px, finY, 450, 30, 690));
    Box finInk = fin.ink.Moved(px - fin.w / 2, finY - fin.h / 2);
    out.NoteScreenText("AMK/T_EPI.amk", {out.texts.theEnd, inside, finInk}, {bellBox});
    out.PanelText("epilogue", "panel", out.texts.theEnd, finInk);
    const double bx = Bell.x + Bell.w / 2, by = Bell.y + Bell.h / 2;
    int bellPart = a.CentredPart(tex, bell);
    a.Track(bellPart, {Hidden(0, bx, by), Key(170, bx, by - 42, 0.4, 0, 0, ease::Out),
                       Key(190, bx, by, 1, 0, 1), Key(660, bx, by, 1, 0, 1),
                       Key(690, bx, by, 1, 0, 0), Hidden(691, bx, by)});
    a.Track(a.CentredPart(tex, shine), Twinkle(bx, by, 190, 1.3));
    a.Cue(190, a.Sound(cue::Bell));
    WriteAnimation(out, "AMK", "T_EPI.amk", a);
}

}  // namespace

void MakeSceneAnimations(Output& out) {
    Logo(out);
    Title(out);
    Prologue(out);
    Epilogue(out);
}
