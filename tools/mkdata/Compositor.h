#pragma once
// A small software compositor for the contact sheet: evaluates an animation description at a
// frame the way the game's player does (keys, easing, hidden and additive parts) and draws it
// with cairo.

#include <memory>

#include "tools/mkdata/AnimBuilder.h"

// Draws frame `frame` of `anim` with its origin at (x, y) on `cr`.
void DrawAnimationFrame(cairo_t* cr, const AnimBuilder& anim, int frame, double x, double y);

// The frames of `view` side by side, each a 320 x 240 picture of the whole screen with its
// frame number below.
std::unique_ptr<Canvas> RenderStrip(const AnimBuilder& anim, const SheetView& view);
