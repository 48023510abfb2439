#pragma once
// The tiles: faces of the ten kinds at the large, small and sideways sizes, the back, the wall
// and the overlays of a taken discard, and the picture "MST\\G_TILE.mst" that holds them.

#include <cairo.h>

#include <string>

class Output;

enum class TileSize { Large, Small, Sideways };

// A face-up tile of `kind` showing `glyph`, its top-left corner at (x, y): 62 x 98, 40 x 62 or
// 52 x 50.
void DrawTileFace(cairo_t* cr, double x, double y, int kind, TileSize size,
                  const std::string& glyph);
// A large face-down tile, 62 x 98.
void DrawTileBack(cairo_t* cr, double x, double y);

void MakeTiles(Output& out);
