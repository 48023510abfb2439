#pragma once
// The how-to-play panels that end the prologue.

#include "tools/mkdata/AnimBuilder.h"

class Output;

// Adds the language's how-to-play panels to the animation `a`, one after another from frame
// `first`; returns the frame after the last.
int HowToPlay(Output& out, AnimBuilder& a, int first);
