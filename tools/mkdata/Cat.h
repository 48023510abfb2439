#pragma once
// Mike, the calico cat who is the opponent: head, body and tail drawn apart so the standing
// picture can move them, and the ending pictures draw them together.

#include <cairo.h>

enum class Mood { Smug, Trouble, Happy };

// Head centred on (cx, cy); r is the half-width of the face.
void DrawCatHead(cairo_t* cr, double cx, double cy, double r, Mood mood);
// Sitting body whose neck is at (cx, top), about 2.2 r wide and 2.3 r tall.
void DrawCatBody(cairo_t* cr, double cx, double top, double r);
// Tail rising from its root at (x, y) to the right, about 1.6 r tall.
void DrawCatTail(cairo_t* cr, double x, double y, double r);
// The whole cat sitting, its head at (cx, cy).
void DrawCat(cairo_t* cr, double cx, double cy, double r, Mood mood);
