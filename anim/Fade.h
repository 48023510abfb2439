#pragma once
// A flat-coloured rectangle drawn over the scene with an opacity that moves one step per frame:
// a fade from or to a colour over the whole screen, a fixed dimming layer, or a translucent
// panel over part of it.

#include <cstdint>

#include "graphics/Vertices.h"
#include "platform/gfx/GraphicsDevice.h"

// Named values of `Fade::mode`, written FadeMode::ToColour.
namespace FadeMode {
enum : std::int32_t { Idle = 0, FromColour = 1, ToColour = 2 };
}

class Fade {
  public:
    Fade();

    // Corners (x, y) to (x + width, y + height); only the low 24 bits of the colour are kept.
    int SetRect(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                std::uint32_t colour);
    int SetDuration(std::int32_t steps);
    int SetTrigger(std::int32_t level);
    // 0 for a mode other than Idle, FromColour and ToColour (nothing changes then). Without
    // reset the fade goes on from the level it has.
    int Start(std::int32_t mode, int reset);
    // 0 when idle, and on the step that reaches the trigger level when `checkTrigger` is set;
    // else 1.
    int Step(int checkTrigger);
    int Draw(GraphicsDevice* device);

    PlainVertex vertices[4];  // top-left, bottom-left, top-right, bottom-right
    std::uint32_t colour = 0xFFFFFF;
    std::int32_t level = 0;  // 0 invisible .. duration opaque
    std::int32_t duration = 60;
    std::int32_t triggerLevel = -1;
    std::int32_t mode = FadeMode::Idle;
};
