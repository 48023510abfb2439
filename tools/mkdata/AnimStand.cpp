// The opponent's standing pictures, AMK\\STAND\\10.amk and 11.amk: Mike on the cushion at the
// right of the table. Frames 0 to 60 are the entrance, ending in the resting pose; frames 60 to
// 76 are the reaction, whose last frame is held and then played back to 60. The second
// picture is the cat in trouble, shown once its points have run low.

#include <cmath>

#include "tools/mkdata/Animations.h"
#include "tools/mkdata/Cat.h"
#include "tools/mkdata/Output.h"
#include "tools/mkdata/Palette.h"
#include "tools/mkdata/Sounds.h"
#include "tools/mkdata/Texts.h"

namespace {

constexpr double R = 52;       // the cat's head radius
constexpr double FootX = 668;  // the body's foot on the cushion
constexpr double FootY = 410;
constexpr double NeckY = FootY - 114;

struct CatCells {
    Cell body, tail, smug, trouble, mark, puzzled, sweat;
};

struct Pose {
    int frame;
    double dx, dy;  // the whole cat
    double head;    // head tilt, degrees
    double tail;    // tail swing, degrees
    double alpha;
    std::int32_t easing;
};

CatCells DrawCells(Atlas& atlas, const Texts& texts) {
    CatCells c;
    cairo_t* cr = atlas.Cr();
    c.body = atlas.Take(140, 124);
    DrawCatBody(cr, c.body.x + 70, c.body.y + 4, R);
    c.tail = atlas.Take(74, 104);
    DrawCatTail(cr, c.tail.x + 10, c.tail.y + 94, R);
    c.smug = atlas.Take(128, 120);
    DrawCatHead(cr, c.smug.x + 64, c.smug.y + 70, R, Mood::Smug);
    c.trouble = atlas.Take(128, 120);
    DrawCatHead(cr, c.trouble.x + 64, c.trouble.y + 70, R, Mood::Trouble);
    TextStyle mark = Style(48, palette::Vermilion, true, 3, palette::White);
    c.mark = TextCell(atlas, texts.surprised, mark, 4);
    c.puzzled = TextCell(atlas, texts.puzzled, mark, 4);
    c.sweat = atlas.Take(20, 28);
    cairo_move_to(cr, c.sweat.x + 10, c.sweat.y + 2);
    cairo_curve_to(cr, c.sweat.x + 18, c.sweat.y + 16, c.sweat.x + 18, c.sweat.y + 26,
                   c.sweat.x + 10, c.sweat.y + 26);
    cairo_curve_to(cr, c.sweat.x + 2, c.sweat.y + 26, c.sweat.x + 2, c.sweat.y + 16, c.sweat.x + 10,
                   c.sweat.y + 2);
    SetColour(cr, 0x8FD3F4);
    cairo_fill_preserve(cr);
    SetColour(cr, 0x4A3A30);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    return c;
}

// One track per body part, its keys following the poses.
void Body(AnimBuilder& a, int tex, const CatCells& c, Cell head, const std::vector<Pose>& poses) {
    int tail = a.Part(tex, c.tail, 10, 94);
    int body = a.Part(tex, c.body, 70, 120);
    int face = a.Part(tex, head, 64, 106);  // turned about the neck
    std::vector<AmkKeyRecord> tailKeys, bodyKeys, faceKeys;
    for (const Pose& p : poses) {
        tailKeys.push_back(
            Key(p.frame, FootX + 44 + p.dx, FootY - 18 + p.dy, 1, p.tail, p.alpha, p.easing));
        bodyKeys.push_back(Key(p.frame, FootX + p.dx, FootY + p.dy, 1, 0, p.alpha, p.easing));
        faceKeys.push_back(Key(p.frame, FootX + p.dx, NeckY + p.dy, 1, p.head, p.alpha, p.easing));
    }
    a.Track(tail, tailKeys);
    a.Track(body, bodyKeys);
    a.Track(face, faceKeys);
}

// A mark above the head that pops up during the reaction.
void Mark(AnimBuilder& a, int tex, const Cell& cell, double x, double y) {
    a.Track(a.CentredPart(tex, cell), {Hidden(0, x, y), Key(61, x, y + 10, 0.3, 0, 0, ease::Out),
                                       Key(66, x, y, 1.25, 0, 1), Key(70, x, y, 1, 0, 1)});
}

void Calm(Output& out, const std::shared_ptr<Canvas>& picture, const CatCells& c) {
    AnimBuilder a(76);
    int tex = a.Texture("ミケ.png", picture);
    Body(a, tex, c, c.smug,
         {{0, 150, 0, 0, 20, 0, ease::Out},
          {18, 75, -70, -10, -15, 1, ease::In},
          {34, 0, 0, 0, 10, 1, ease::Out},
          {40, 0, 5, 4, 0, 1, ease::Out},
          {48, 0, 0, -8, -6, 1, ease::Out},
          {60, 0, 0, 0, 0, 1, ease::Out},
          {65, 0, -22, 10, -25, 1, ease::In},
          {70, 0, 0, 6, -20, 1, ease::Out},
          {76, 0, 0, 8, -22, 1, ease::Linear}});
    Mark(a, tex, c.mark, FootX + 60, NeckY - 120);
    a.Cue(45, a.Sound("ニャッ.wav"));
    WriteAnimation(out, "AMK/STAND", "10.amk", a);
}

void Troubled(Output& out, const std::shared_ptr<Canvas>& picture, const CatCells& c) {
    AnimBuilder a(76);
    int tex = a.Texture("ミケ.png", picture);
    Body(a, tex, c, c.trouble,
         {{0, 150, 0, 0, 20, 0, ease::Out},
          {22, 70, -40, -6, 10, 1, ease::In},
          {38, 0, 4, 0, 30, 1, ease::Out},
          {60, 0, 4, 4, 35, 1, ease::Out},
          {64, 0, 0, -12, 40, 1, ease::Linear},
          {68, 0, 2, 12, 30, 1, ease::Linear},
          {72, 0, 4, -10, 38, 1, ease::Linear},
          {76, 0, 4, 8, 35, 1, ease::Linear}});
    Mark(a, tex, c.puzzled, FootX + 66, NeckY - 120);
    // Sweat that drips while the cat frets.
    a.Track(a.CentredPart(tex, c.sweat), {Hidden(0, FootX - 58, NeckY - 70),
                                          Key(61, FootX - 58, NeckY - 76, 0.6, 0, 0, ease::In),
                                          Key(68, FootX - 62, NeckY - 60, 1, 0, 1, ease::In),
                                          Key(76, FootX - 66, NeckY - 40, 1, 0, 0.6)});
    a.Cue(62, a.Sound("ソワソワ.wav"));
    WriteAnimation(out, "AMK/STAND", "11.amk", a);
}

}  // namespace

void MakeStandPictures(Output& out) {
    Atlas atlas(512, 256);
    CatCells cells = DrawCells(atlas, out.texts);
    Calm(out, atlas.canvas, cells);
    Troubled(out, atlas.canvas, cells);
}
