#pragma once
// Small helpers shared by the steps of the match's flow and its drawing.

#include <cstdint>

#include "anim/AnimPlayer.h"
#include "graphics/Renderer.h"

// Plays an animation from its start.
void PlayAnim(AnimPlayer& anim);

// Draws an animation's current frame at full size.
inline void DrawAnim(AnimPlayer& anim, Renderer& r, float x, float y) {
    anim.DrawCurrent(r.Device(), x, y, 1.0f, 1.0f);
}

// One frame of a countdown set to n: true in the n-th frame, when it would drop below 1.
bool CountDown(std::int32_t& tick);
