#pragma once
// Small helpers shared by the steps of the match's flow.

#include <cstdint>

#include "anim/AnimPlayer.h"

// Plays an animation from its start.
void PlayAnim(AnimPlayer& anim);

// One frame of a countdown set to n: true in the n-th frame, when it would drop below 1.
bool CountDown(std::int32_t& tick);
