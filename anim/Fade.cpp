/*
 * Draws one untextured rectangle whose opacity is level divided by duration. Start picks a
 * direction, Step moves the level by one and goes idle at the end, and Draw turns the level into
 * vertex alpha. Draw looks at the level and not the mode, so a rectangle left idle at a level
 * above 0 stays on screen.
 */
#include "anim/Fade.h"

#include "anim/AnimData.h"
#include "graphics/Screen.h"

Fade::Fade() {
    SetRect(0, 0, ScreenWidth, ScreenHeight, 0xFFFFFF);
}

int Fade::SetRect(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                  std::uint32_t rgb) {
    // Formed in 64 bits: x + width may not fit in 32.
    auto right = static_cast<float>(std::int64_t(x) + width);
    auto bottom = static_cast<float>(std::int64_t(y) + height);
    auto left = static_cast<float>(x), top = static_cast<float>(y);
    vertices[0] = {left, top, 0, 1, 0};
    vertices[1] = {left, bottom, 0, 1, 0};
    vertices[2] = {right, top, 0, 1, 0};
    vertices[3] = {right, bottom, 0, 1, 0};
    colour = rgb & 0xFFFFFF;
    return 1;
}

int Fade::SetDuration(std::int32_t steps) {
    duration = steps;
    return 1;
}

int Fade::SetTrigger(std::int32_t at) {
    triggerLevel = at;
    return 1;
}

// With reset, FromColour copies the current duration into the level, so SetDuration has to come
// first.
int Fade::Start(std::int32_t to, int reset) {
    switch (to) {
        case FadeMode::Idle:
            break;
        case FadeMode::FromColour:
            if (reset)
                level = duration;
            break;
        case FadeMode::ToColour:
            if (reset)
                level = 0;
            break;
        default:
            return 0;
    }
    mode = to;
    return 1;
}

int Fade::Step(int checkTrigger) {
    if (mode == FadeMode::FromColour) {
        // From a level of 60 this takes 60 steps: the last one brings the level to 0 and the mode
        // to Idle, and still returns 1 unless it hits the trigger.
        level -= 1;
        if (level < 1)
            mode = FadeMode::Idle;
    } else if (mode == FadeMode::ToColour) {
        level += 1;
        // Idle begins as the level reaches the duration, which leaves the rectangle fully opaque.
        if (level > duration - 1)
            mode = FadeMode::Idle;
    } else {
        return 0;
    }
    return checkTrigger && level == triggerLevel ? 0 : 1;
}

int Fade::Draw(GraphicsDevice* device) {
    if (level == 0 || !device)
        return 1;
    // A duration of 0 has no opacity to give: it draws transparent.
    double opacity = duration != 0 ? double(level) / double(duration) : 0.0;
    // Level 30 of 60 gives 127.5, cut to alpha 127. SetRect has cleared the top byte of `colour`,
    // so it cannot disturb the alpha.
    std::uint32_t color = (AlphaLowByte(opacity * 255.0) << 24) | colour;
    for (PlainVertex& vertex : vertices)
        vertex.color = color;
    // No texture is bound, leaving the vertex colour alone to fill the rectangle. Blend states are
    // not set here and stay as the device has them.
    device->SetTexture(0, nullptr);
    device->SetVertexShader(VertexScreenPlain);
    device->DrawPrimitiveUP(PrimitiveTriangleStrip, 2, vertices, sizeof(PlainVertex));
    return 1;
}
