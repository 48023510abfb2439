// The match's table pieces: the die, the dealer marker, the name plates, the frame of the
// action buttons, the prompt to draw and the opponent's opening words.

#include <cmath>

#include "tools/mkdata/Animations.h"
#include "tools/mkdata/Cat.h"
#include "tools/mkdata/Layout.h"
#include "tools/mkdata/Output.h"
#include "tools/mkdata/Palette.h"
#include "tools/mkdata/Sounds.h"
#include "tools/mkdata/TextLayout.h"
#include "tools/mkdata/Texts.h"

namespace {

// The face each group of four die frames settles on, frame 4i + 2 showing it.
constexpr int DieFaces[6] = {1, 5, 6, 3, 2, 4};

// The face number, 1 to 6, serves both as the row of the pip table and as the count of pips read
// from that row. Row 0 is a filler that lets the faces index the table directly, and a number
// above 6 would read past its end.
Cell DieCell(Atlas& atlas, int face) {
    Cell cell = atlas.Take(48, 48);
    cairo_t* cr = atlas.Cr();
    double x = cell.x, y = cell.y;
    // A stroke is centred on its path, so the 1.5-pixel outline reaches 0.75 beyond the body. The
    // inset of one pixel keeps it within the cell.
    RoundedRect(cr, x + 1, y + 1, 46, 46, 9);
    VerticalGradient(cr, y, y + 48, palette::White, 0xE2DACB);
    cairo_fill_preserve(cr);
    SetColour(cr, palette::TileEdge);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // Pip places on a 3 x 3 grid.
    static const int pips[7][6][2] = {{},
                                      {{1, 1}},
                                      {{0, 0}, {2, 2}},
                                      {{0, 0}, {1, 1}, {2, 2}},
                                      {{0, 0}, {2, 0}, {0, 2}, {2, 2}},
                                      {{0, 0}, {2, 0}, {1, 1}, {0, 2}, {2, 2}},
                                      {{0, 0}, {2, 0}, {0, 1}, {2, 1}, {0, 2}, {2, 2}}};
    for (int i = 0; i < face; ++i) {
        // Steps of 12 starting at 12 give 12, 24 and 36, so grid place 1 is the middle of the
        // cell. Face 2 has places {0, 0} and {2, 2}, hence pips at (12, 12) and (36, 36).
        double px = x + 12 + pips[face][i][0] * 12, py = y + 12 + pips[face][i][1] * 12;
        cairo_arc(cr, px, py, face == 1 ? 8 : 4.5, 0, 2 * M_PI);
        SetColour(cr, face == 1 ? palette::Vermilion : palette::Ink);
        cairo_fill(cr);
    }
    return cell;
}

// Gives each face its own part and lets the parts take turns over 24 frames, part i owning frames
// 4i to 4i + 3. For i = 3 that is face 3 on frames 12 to 15, upright and at full size on frame 14.
void Die(Output& out) {
    Atlas atlas(256, 128);
    AnimBuilder a(24);
    Cell faces[6];
    for (int i = 0; i < 6; ++i)
        faces[i] = DieCell(atlas, DieFaces[i]);
    int tex = a.Texture("G_DIE.mst", atlas.canvas);
    // Each face turns in over its four frames: tilted, nearly square, square, tilted away.
    const double tilt[4] = {-34, -14, 0, 18};
    const double size[4] = {0.86, 0.95, 1.0, 0.93};
    for (int i = 0; i < 6; ++i) {
        int part = a.CentredPart(tex, faces[i]);
        std::vector<AmkKeyRecord> keys;
        // The first face already has a key at frame 0; a hiding key there would give its track two
        // keys for the same frame.
        if (i > 0)
            keys.push_back(Hidden(0));
        for (int k = 0; k < 4; ++k)
            keys.push_back(Key(4 * i + k, 0, 0, size[k], tilt[k], 1, ease::Hold));
        // The hiding key falls on the next face's first frame: the first face goes at frame 4,
        // just as the second appears. The last face gets none, so it is not hidden when the
        // animation ends at frame 24.
        if (i < 5)
            keys.push_back(Hidden(4 * i + 4));
        a.Track(part, keys);
    }
    WriteAnimation(out, "AMK", "G_DIE.amk", a);
}

void Dealer(Output& out) {
    Atlas atlas(256, 128);
    Cell badge = atlas.Take(56, 56);
    cairo_t* cr = atlas.Cr();
    cairo_arc(cr, badge.x + 28, badge.y + 28, 26, 0, 2 * M_PI);
    VerticalGradient(cr, badge.y, badge.y + 56, 0xF0604A, 0xA82418);
    cairo_fill_preserve(cr);
    SetColour(cr, palette::Gold);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    TextStyle glyph = Style(30, palette::White, true, 1.5, 0x701010);
    // The square inside the ring.
    DrawTextIn(cr, out.texts.dealerBadge, {badge.x + 11.0, badge.y + 11.0, 34, 34}, glyph, 2);
    Cell ring = atlas.Take(72, 72);
    cairo_arc(cr, ring.x + 36, ring.y + 36, 32, 0, 2 * M_PI);
    SetColour(cr, 0xFFE080, 0.9);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    AnimBuilder a(70);
    int tex = a.Texture("G_PARENT.mst", atlas.canvas);
    // Below the plate it is drawn at, off the points, over the hand tray still empty.
    const double d = layout::DealerDrop;
    a.Track(a.CentredPart(tex, ring),
            {Glow(0, 0, d, 0.5, 0, 1, ease::Out), Glow(18, 0, d, 1.6, 0, 0), Hidden(19, 0, d)});
    a.Track(a.CentredPart(tex, badge), {Key(0, 0, d, 0.1, -90, 0, ease::Out),
                                        Key(10, 0, d, 1.3, 0, 1), Key(16, 0, d, 1, 0, 1)});
    a.Cue(1, a.Sound(cue::Pop));
    WriteAnimation(out, "AMK", "G_PARENT.amk", a);
}

// A name plate of 260 x 42: the name on the left, room for the points on the right (they are
// drawn right-aligned 8 pixels from the plate's right edge).
void NamePlate(Output& out, const char* file, const std::string& name, bool cat, double fromX) {
    // The cell is one pixel larger than the plate on each side, to hold the outer half of the
    // 2-pixel gold stroke.
    Atlas atlas(512, 64);
    Cell plate = atlas.Take(262, 44);
    cairo_t* cr = atlas.Cr();
    double x = plate.x + 1, y = plate.y + 1;
    RoundedRect(cr, x, y, 260, 42, 10);
    VerticalGradient(cr, y, y + 42, palette::WoodDark, 0x20140A, 0.92);
    cairo_fill_preserve(cr);
    SetColour(cr, palette::Gold);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // The points' field runs from 112 to 254, which leaves 6 pixels to the plate's right edge at
    // 260.
    RoundedRect(cr, x + 112, y + 5, 142, 32, 6);
    SetColour(cr, 0x000000, 0.35);
    cairo_fill(cr);
    double nameX = x + 12;
    if (cat) {
        DrawCatHead(cr, x + 24, y + 24, 13, Mood::Smug);
        nameX = x + 44;
    }
    // Left of the points' dark field.
    TextStyle style = Style(21, palette::Paper, true, 0, 0xFFFFFF, Align::Left);
    // The box ends at x + 108 whatever nameX is, 4 pixels short of the points' field. A plain name
    // gets 100 pixels of width and one beside the cat's head 68.
    DrawTextIn(cr, name, {nameX - 4, y + 2, x + 112 - nameX, 38}, style, 4);
    AnimBuilder a(36);
    int tex = a.Texture(MstBeside(file), atlas.canvas);
    // The pivot (1, 1) is the plate's own corner inside its padded cell, so the plate comes to
    // rest with that corner exactly at the origin. The sign of fromX picks the side it slides in
    // from.
    int part = a.Part(tex, plate, 1, 1);
    a.Track(part, {Key(0, fromX, 0, 1, 0, 0, ease::Out), Key(30, 0, 0, 1, 0, 1)});
    WriteAnimation(out, "AMK", file, a);
}

// The centre (720, 502.5) is halfway between 437 and 568. It puts the inner line at y 434.5 to
// 570.5 and its left side at x 668, so the line clears the buttons by 2.5 pixels above and below
// and by 3 on the left.
void CommandFrame(Output& out) {
    // Frames the four action buttons at x 671, y 437 to 568.
    Atlas atlas(256, 256);
    Cell frame = atlas.Take(118, 150);
    cairo_t* cr = atlas.Cr();
    RoundedRect(cr, frame.x + 3, frame.y + 3, 112, 144, 10);
    SetColour(cr, palette::Gold);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    RoundedRect(cr, frame.x + 7, frame.y + 7, 104, 136, 7);
    SetColour(cr, palette::Gold, 0.45);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    for (int corner = 0; corner < 4; ++corner) {
        // The low bit of the corner number picks left or right, the high bit top or bottom: corner
        // 1 is the top right. With an outer radius of 6 the stars just reach the cell's edges, so
        // bigger ones would spill out of it.
        double cx = frame.x + (corner % 2 ? 112 : 6), cy = frame.y + (corner / 2 ? 144 : 6);
        StarPath(cr, cx, cy, 6, 2.5);
        SetColour(cr, 0xFFE9A0);
        cairo_fill(cr);
    }
    AnimBuilder a(30);
    int tex = a.Texture("G_CMDFRM.mst", atlas.canvas);
    const double cx = 720, cy = 502.5;
    a.Track(a.CentredPart(tex, frame),
            {Key(0, cx, cy, 1.25, 0, 0, ease::Out), Key(20, cx, cy, 1, 0, 1)});
    WriteAnimation(out, "AMK", "G_CMDFRM.amk", a);
}

void DrawPrompt(Output& out) {
    // An arrow in the gap over the wall, which pulses, and a caption in the free corner left of
    // the opponent's hand. Frame 0, which later turns show as a still, is the arrow alone; on the
    // round's first turn the prompt plays and its last frame, which stays until the player
    // draws, shows the caption too.
    using namespace layout;
    Atlas atlas(256, 256);
    const int aw = static_cast<int>(DrawArrow.w), ah = static_cast<int>(DrawArrow.h);
    Cell arrow = atlas.Take(aw, ah);
    cairo_t* cr = atlas.Cr();
    double ax = arrow.x + aw / 2.0, ay = arrow.y + 1.5, bottom = arrow.y + ah - 1.5;
    double half = aw / 2.0 - 1.5, stem = half / 2, neck = ay + (bottom - ay) * 0.45;
    cairo_move_to(cr, ax - stem, ay);
    cairo_line_to(cr, ax + stem, ay);
    cairo_line_to(cr, ax + stem, neck);
    cairo_line_to(cr, ax + half, neck);
    cairo_line_to(cr, ax, bottom);
    cairo_line_to(cr, ax - half, neck);
    cairo_line_to(cr, ax - stem, neck);
    cairo_close_path(cr);
    SetColour(cr, palette::WoodDark);
    cairo_set_line_width(cr, 2.5);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    VerticalGradient(cr, ay, bottom, 0xFFF0A0, palette::Gold);
    cairo_fill(cr);
    const int cw = static_cast<int>(DrawCaption.w), ch = static_cast<int>(DrawCaption.h);
    Cell caption = atlas.Take(cw, ch);
    RoundedRect(cr, caption.x + 1, caption.y + 1, cw - 2, ch - 2, 10);
    SetColour(cr, palette::Paper);
    cairo_fill_preserve(cr);
    SetColour(cr, palette::Gold);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    TextStyle style = Style(18, palette::Ink, true);
    style.lineSpacing = 1.1;
    Box ink = DrawTextIn(cr, out.texts.drawPrompt,
                         {static_cast<double>(caption.x), static_cast<double>(caption.y),
                          static_cast<double>(cw), static_cast<double>(ch)},
                         style, PanelMargin);
    out.PanelText("match, draw prompt", "draw caption", out.texts.drawPrompt,
                  ink.Moved(DrawCaption.x - caption.x, DrawCaption.y - caption.y));
    AnimBuilder a(150);
    int tex = a.Texture("G_TILEMSG.mst", atlas.canvas);
    const double x = DrawArrow.x + aw / 2.0, y = DrawArrow.y + ah / 2.0;
    std::vector<AmkKeyRecord> pulse;
    for (int f = 0; f < 150; f += 30) {
        pulse.push_back(Key(f, x, y, 1, 0, 1, ease::Out));
        pulse.push_back(Key(f + 15, x, y, 1, 0, 0.55, ease::In));
    }
    pulse.push_back(Key(150, x, y, 1, 0, 1));
    a.Track(a.CentredPart(tex, arrow), pulse);
    const double cx = DrawCaption.x + cw / 2.0, cy = DrawCaption.y + ch / 2.0;
    a.Track(a.CentredPart(tex, caption),
            {Hidden(0, cx, cy), Key(8, cx, cy + 10, 1, 0, 0, ease::Out), Key(22, cx, cy, 1, 0, 1),
             Key(150, cx, cy, 1, 0, 1)});
    WriteAnimation(out, "AMK", "G_TILEMSG.amk", a);
}

void StageMessage(Output& out) {
    // The opponent's opening words, in a balloon pointing at the cat on the right.
    Atlas atlas(512, 256);
    Cell balloon = atlas.Take(300, 120);
    cairo_t* cr = atlas.Cr();
    double x = balloon.x, y = balloon.y;
    RoundedRect(cr, x + 3, y + 3, 270, 104, 22);
    cairo_move_to(cr, x + 262, y + 40);
    cairo_line_to(cr, x + 296, y + 60);
    cairo_line_to(cr, x + 262, y + 76);
    cairo_close_path(cr);
    SetColour(cr, palette::Paper);
    cairo_fill_preserve(cr);
    SetColour(cr, palette::WoodDark);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    RoundedRect(cr, x + 5, y + 5, 266, 100, 20);
    SetColour(cr, palette::Paper);
    cairo_fill(cr);
    TextStyle style = Style(21, palette::Ink, true);
    style.lineSpacing = 1.2;
    Box ink =
        DrawTextIn(cr, out.texts.greeting, {x + 3, y + 3, 270, 104}, style, layout::PanelMargin);
    out.PanelText("match, opening words", "balloon", out.texts.greeting,
                  ink.Moved(layout::Balloon.x - x, layout::Balloon.y - y));
    AnimBuilder a(160);
    int tex = a.Texture("G_MSG11.mst", atlas.canvas);
    const double bx = 420, by = 230;
    int part = a.Part(tex, balloon, 296, 60);
    a.Track(part, {Key(0, bx + 150, by, 0.2, 0, 0, ease::Out), Key(12, bx + 150, by, 1.06, 0, 1),
                   Key(18, bx + 150, by, 1, 0, 1), Key(140, bx + 150, by, 1, 0, 1),
                   Key(158, bx + 150, by, 0.9, 0, 0), Hidden(159, bx + 150, by)});
    a.Cue(2, a.Sound(cue::CatVoice));
    WriteAnimation(out, "AMK", "G_MSG11.amk", a);
}

}  // namespace

// Each call builds its own atlas and writes its own AMK file; what they share is the output. The
// two plates slide in from opposite sides, the player's from the left and the opponent's from the
// right.
void MakeTableAnimations(Output& out) {
    Die(out);
    Dealer(out);
    NamePlate(out, "G_NMFRM-.amk", out.texts.playerName, false, -90);
    NamePlate(out, "G_NMFRM1.amk", out.texts.opponentName, true, 90);
    CommandFrame(out);
    DrawPrompt(out);
    StageMessage(out);
}
