#pragma once
// The small pictures that tell the ten tile kinds apart besides their colour and glyph: a sun,
// a crescent, a flame, waves, a tree, a coin, a mountain, a star, a blossom and, for the wild
// tile, a sparkle. Also used on the role names and the title.

#include <cairo.h>

#include <string>

// Draws the kind's emblem centred on (cx, cy), fitting a circle of radius r, in its colour.
void DrawEmblem(cairo_t* cr, int kind, double cx, double cy, double r);
