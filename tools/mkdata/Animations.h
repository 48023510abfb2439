#pragma once
// The animations of the set, by family. Each writes its AMK files, their pictures and its
// contact-sheet strips.

#include <string>
#include <vector>

#include "tools/mkdata/AnimBuilder.h"
#include "tools/mkdata/Pictures.h"

void MakeSceneAnimations(Output& out, const Backdrops& backdrops);  // logo, title, story, epilogue
void MakeCutIns(Output& out, const Backdrops& backdrops);  // banners and calls of the match
void MakeTableAnimations(Output& out, const Backdrops& backdrops);  // die, plates, frames
void MakeStandPictures(Output& out, const Backdrops& backdrops);    // the opponent

// A cell of `atlas` holding `text` drawn in `style` with `margin` pixels around it.
Cell TextCell(Atlas& atlas, const std::string& text, const TextStyle& style, int margin);
// `count` frames spread evenly from 0 to `last`.
std::vector<int> Spread(int last, int count);
// A key frame sequence that fades a still part in at `in` over `fade` frames, holds it, and
// fades it out to end at `out` (no fade-out when `out` is negative).
std::vector<AmkKeyRecord> FadeInOut(double x, double y, int in, int fade, int out);
