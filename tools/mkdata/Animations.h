#pragma once
// The animations of the set, by family. Each writes its AMK files and their pictures.

#include <string>
#include <vector>

#include "tools/mkdata/AnimBuilder.h"

class Output;

void MakeSceneAnimations(Output& out);  // logo, title, story, epilogue
void MakeCutIns(Output& out);           // banners and calls of the match
void MakeTableAnimations(Output& out);  // die, plates, frames
void MakeStandPictures(Output& out);    // the opponent

// A cell of `atlas` holding `text` drawn in `style` with `margin` pixels around it.
Cell TextCell(Atlas& atlas, const std::string& text, const TextStyle& style, int margin);
// A cell of `atlas`, `w` x `h`, holding a dark panel of opacity `alpha` in a gold frame.
Cell PanelCell(Atlas& atlas, int w, int h, double alpha);
// A key frame sequence that fades a still part in at `in` over `fade` frames, holds it, and
// fades it out to end at `out` (no fade-out when `out` is negative).
std::vector<AmkKeyRecord> FadeInOut(double x, double y, int in, int fade, int out);
// A sparkle at (x, y) that flares up at `at` to `size` and dies away, turning as it goes;
// drawn with additive blending unless asked otherwise.
std::vector<AmkKeyRecord> Twinkle(double x, double y, int at, double size, bool additive = true);
