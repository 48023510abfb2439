/*
 * Paints the tile picture with cairo: faces in three sizes, a back, the wall and two dark
 * overlays, all at fixed places on one canvas. A face is built in layers, with DrawBlank laying
 * down the body and the ivory, DrawTileFace adding the frame or band, and DrawFaceContent putting
 * the emblem and glyph on top. ShapeOf supplies the measures they share, and MakeTiles fixes the
 * layout and hands the finished canvas to the output.
 */
#include "tools/mkdata/Tiles.h"

#include <cmath>

#include "tools/mkdata/Canvas.h"
#include "tools/mkdata/Emblems.h"
#include "tools/mkdata/Output.h"
#include "tools/mkdata/Palette.h"
#include "tools/mkdata/Texts.h"

namespace {

struct TileShape {
    double w, h;  // the whole tile
    // The face is what remains of h: 98 - 9 = 89 for a large tile, 62 - 6 = 56 for a small one and
    // 50 - 6 = 44 for a sideways one.
    double body;  // height of the green body under the face
    double radius;
};

TileShape ShapeOf(TileSize size) {
    switch (size) {
        case TileSize::Large:
            return {62, 98, 9, 7};
        case TileSize::Small:
            return {40, 62, 6, 5};
        default:
            return {52, 50, 6, 5};
    }
}

// The body and the ivory face; returns the face rectangle's height.
double DrawBlank(cairo_t* cr, double x, double y, const TileShape& s, std::uint32_t faceTop,
                 std::uint32_t faceBottom) {
    // The half-pixel offset centres the 1-wide stroke on a pixel row or column, so the edge comes
    // out sharp instead of smeared over two.
    RoundedRect(cr, x + 0.5, y + 0.5, s.w - 1, s.h - 1, s.radius);
    VerticalGradient(cr, y, y + s.h, palette::TileBack, palette::TileBackDark);
    cairo_fill_preserve(cr);
    SetColour(cr, palette::TileBackDark);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    double faceH = s.h - s.body;
    // Painted over the body from the same top edge but shorter, so only a strip of green stays
    // visible at the bottom. The stroke below still uses the line width set for the body.
    RoundedRect(cr, x + 0.5, y + 0.5, s.w - 1, faceH, s.radius);
    VerticalGradient(cr, y, y + faceH, faceTop, faceBottom);
    cairo_fill_preserve(cr);
    SetColour(cr, palette::TileEdge);
    cairo_stroke(cr);
    // A highlight along the top edge.
    RoundedRect(cr, x + 2.5, y + 2, s.w - 5, 3, 1.5);
    SetColour(cr, palette::White, 0.7);
    cairo_fill(cr);
    return faceH;
}

void DrawFaceContent(cairo_t* cr, double cx, double top, double faceW, double faceH, int kind,
                     const std::string& glyphText) {
    bool wild = kind == 9;
    // Sizes are given for a face 62 wide and scaled from there. A small tile has a unit of 40 /
    // 62, about 0.65, so its glyph is about 23 instead of 36 and its emblem radius about 6.8
    // instead of 10.5.
    double unit = faceW / 62.0;
    double emblemR = 10.5 * unit;
    DrawEmblem(cr, kind, cx, top + faceH * 0.22, emblemR);
    TextStyle glyph =
        Style(36 * unit, wild ? palette::Vermilion : palette::Kind[kind], true,
              wild ? 2.0 * unit : 0.8 * unit, wild ? 0xFFF1A8 : Shade(palette::Kind[kind], -0.35));
    DrawText(cr, glyphText, cx, top + faceH * 0.64, glyph);
}

}  // namespace

void DrawTileFace(cairo_t* cr, double x, double y, int kind, TileSize size,
                  const std::string& glyph) {
    TileShape s = ShapeOf(size);
    // Kind 9 is the wild tile; it brings its own colours here and in DrawFaceContent, where
    // palette::Kind is looked up for the other kinds alone.
    bool wild = kind == 9;
    std::uint32_t top = wild ? 0xFFE066 : palette::Ivory;
    std::uint32_t bottom = wild ? 0xF0A830 : palette::IvoryShade;
    double faceH = DrawBlank(cr, x, y, s, top, bottom);
    cairo_save(cr);
    if (wild) {
        // A red frame and a ring of little stars: the wild tile must stand out at any size.
        RoundedRect(cr, x + 3, y + 3, s.w - 6, faceH - 5, s.radius - 2);
        SetColour(cr, palette::Vermilion);
        cairo_set_line_width(cr, size == TileSize::Large ? 2.5 : 1.8);
        cairo_stroke(cr);
    } else {
        // A thin band of the kind's colour along the foot of the face.
        cairo_rectangle(cr, x + 4, y + faceH - 4, s.w - 8, 2);
        SetColour(cr, palette::Kind[kind], 0.8);
        cairo_fill(cr);
    }
    if (size == TileSize::Sideways) {
        // Lying on its side: the same face turned a quarter to the left.
        cairo_translate(cr, x + s.w / 2, y + faceH / 2);
        // With y pointing down, a negative angle turns counter-clockwise, so the top of the
        // content ends up at the tile's left edge.
        cairo_rotate(cr, -M_PI / 2);
        // Width and height trade places because the content is laid out before the turn: it sees a
        // face 44 wide and 52 high, starting 26 above the centre that is now the origin.
        DrawFaceContent(cr, 0, -s.w / 2, faceH, s.w, kind, glyph);
    } else {
        DrawFaceContent(cr, x + s.w / 2, y, s.w, faceH, kind, glyph);
    }
    cairo_restore(cr);
}

void DrawTileBack(cairo_t* cr, double x, double y) {
    TileShape s = ShapeOf(TileSize::Large);
    // Seen from behind: the green back fills the tile, the ivory face shows as a rim below.
    RoundedRect(cr, x + 0.5, y + 0.5, s.w - 1, s.h - 1, s.radius);
    VerticalGradient(cr, y, y + s.h, palette::IvoryShade, palette::TileEdge);
    cairo_fill(cr);
    double backH = s.h - s.body;
    RoundedRect(cr, x + 0.5, y + 0.5, s.w - 1, backH, s.radius);
    VerticalGradient(cr, y, y + backH, Shade(palette::TileBack, 0.15), palette::TileBackDark);
    cairo_fill_preserve(cr);
    SetColour(cr, palette::TileBackDark);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    RoundedRect(cr, x + 6.5, y + 6.5, s.w - 13, backH - 13, 4);
    SetColour(cr, palette::Gold, 0.55);
    cairo_stroke(cr);
    cairo_save(cr);
    SetColour(cr, palette::Gold, 0.5);
    StarPath(cr, x + s.w / 2, y + backH / 2, 10, 4);
    cairo_fill(cr);
    cairo_restore(cr);
    RoundedRect(cr, x + 3, y + 2, s.w - 6, 3, 1.5);
    SetColour(cr, palette::White, 0.25);
    cairo_fill(cr);
}

namespace {

void DrawWall(cairo_t* cr, double x, double y) {
    // Three stacked rows of face-down tiles seen from above, 50 x 78.
    for (int row = 0; row < 3; ++row) {
        // Each tile is about 30 high but the rows are 24 apart, so a row covers the rim of the one
        // above and only the last shows its own. The height comes to 2 * 24 + 30 = 78.
        double ry = y + row * 24;
        for (int col = 0; col < 2; ++col) {
            double rx = x + 1 + col * 24;
            RoundedRect(cr, rx + 0.5, ry + 0.5, 23, 29, 3);
            VerticalGradient(cr, ry, ry + 30, palette::IvoryShade, palette::TileEdge);
            cairo_fill(cr);
            RoundedRect(cr, rx + 0.5, ry + 0.5, 23, 23, 3);
            VerticalGradient(cr, ry, ry + 24, Shade(palette::TileBack, 0.2), palette::TileBack);
            cairo_fill_preserve(cr);
            SetColour(cr, palette::TileBackDark);
            cairo_set_line_width(cr, 1);
            cairo_stroke(cr);
        }
    }
}

// Follows the outline of the face DrawBlank paints, so faceH is the height without the body and
// the green strip stays undimmed.
void DrawTakenOverlay(cairo_t* cr, double x, double y, double w, double faceH, double radius) {
    RoundedRect(cr, x + 0.5, y + 0.5, w - 1, faceH, radius);
    SetColour(cr, 0x1A1A1A, 0.5);
    cairo_fill(cr);
}

}  // namespace

void MakeTiles(Output& out) {
    Canvas c(512, 324);
    cairo_t* cr = c.cr;
    const auto& glyphs = out.texts.tileGlyphs;
    // Eight large faces take up 8 * 62 = 496 of the 512 pixels, so kinds 8 and 9 go on to the next
    // row, followed by the back and the wall.
    for (int k = 0; k < 8; ++k)
        DrawTileFace(cr, 62 * k, 0, k, TileSize::Large, glyphs[k]);
    DrawTileFace(cr, 0, 98, 8, TileSize::Large, glyphs[8]);
    DrawTileFace(cr, 62, 98, 9, TileSize::Large, glyphs[9]);
    DrawTileBack(cr, 124, 98);
    DrawWall(cr, 186, 98);
    for (int k = 0; k < 10; ++k) {
        // Five to a row, starting right of the wall: kind 7 lands in column 2 of the second row,
        // at (316, 160) when small and at (340, 272) when sideways.
        DrawTileFace(cr, 236 + 40 * (k % 5), k < 5 ? 98 : 160, k, TileSize::Small, glyphs[k]);
        DrawTileFace(cr, 236 + 52 * (k % 5), k < 5 ? 222 : 272, k, TileSize::Sideways, glyphs[k]);
    }
    // The overlays stand right of the small tiles, at 236 + 5 * 40 = 436. Their sizes repeat the
    // small face, 40 x 56, and the sideways face, 52 x 44, by hand, so a change in ShapeOf has to
    // be carried over here.
    DrawTakenOverlay(cr, 436, 98, 40, 56, 5);
    DrawTakenOverlay(cr, 436, 160, 52, 44, 5);
    out.Mst("MST/G_TILE.mst", c);
}
