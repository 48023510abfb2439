#pragma once
// The mouse as the scenes see it: the pointer in client pixels and each button's edge state.

#include <cstdint>

enum class MouseButtonState : std::int32_t {
    Up = 0,
    Pressed = 1,  // went down since the last processed frame
    Held = 2,
    Released = 3,  // went up since the last processed frame
};

struct MouseState {
    std::int32_t x = 0;
    std::int32_t y = 0;
    MouseButtonState left = MouseButtonState::Up;
    MouseButtonState right = MouseButtonState::Up;
};

// After a processed frame an edge becomes a level: Pressed -> Held, Released -> Up.
inline void SettleButton(MouseButtonState& button) {
    if (button == MouseButtonState::Pressed) {
        button = MouseButtonState::Held;
    } else if (button == MouseButtonState::Released) {
        button = MouseButtonState::Up;
    }
}
