/*
 * Tracks a list of rectangular buttons and turns pointer events into button looks and clicks.
 * OnPress remembers the position in the list of the button it hit, OnMouseMove switches that
 * button between Down and Normal while the press lasts, and OnRelease stores its id as the pending
 * click, which TakeClicked hands out once. One lock covers these steps; it is recursive because
 * Clear calls Reset, and DisableButton calls SetFirstLook, with the lock already held.
 */
#include "app/InputState.h"

#include <new>

using Guard = std::lock_guard<std::recursive_mutex>;

int InputState::AddButton(int id, int x, int y, int width, int height, void* context,
                          int spriteNormal, int spriteDown, int spriteHover, int spriteDisabled) {
    Guard guard(lock);
    Button button;
    button.id = id;
    button.x = x;
    button.y = y;
    button.width = width;
    button.height = height;
    button.context = context;
    button.sprites[static_cast<int>(ButtonState::Normal)] = spriteNormal;
    // A sprite of -1 stands for "same as normal": with normal 7 and hover -1, the hover slot also
    // gets 7, so DrawButtons can index by state without a check.
    button.sprites[static_cast<int>(ButtonState::Hover)] =
        spriteHover == -1 ? spriteNormal : spriteHover;
    button.sprites[static_cast<int>(ButtonState::Down)] =
        spriteDown == -1 ? spriteNormal : spriteDown;
    button.sprites[static_cast<int>(ButtonState::Disabled)] =
        spriteDisabled == -1 ? spriteNormal : spriteDisabled;
    try {
        buttons.push_back(button);
    } catch (const std::bad_alloc&) {
        buttons.clear();
        count = 0;
        return 0;
    }
    count = static_cast<std::int32_t>(buttons.size());
    return 1;
}

int InputState::Clear() {
    Guard guard(lock);
    buttons.clear();
    count = 0;
    // The press and the pending click refer to buttons just removed; Reset forgets both, so a
    // later move cannot index the emptied list.
    return Reset();
}

int InputState::Reset() {
    Guard guard(lock);
    pressed = 0;
    pressedIndex = -1;
    clickedId = -1;
    // Disabled buttons are enabled again too.
    for (Button& button : buttons)
        button.state = ButtonState::Normal;
    return 1;
}

int InputState::EnableButton(int id) {
    return SetFirstLook(id, ButtonState::Normal);
}

int InputState::DisableButton(int id) {
    Guard guard(lock);
    // A click not yet taken on a button that may no longer be pressed counts for nothing.
    int found = SetFirstLook(id, ButtonState::Disabled);
    if (found && clickedId == id)
        clickedId = -1;
    return found;
}

int InputState::SetFirstLook(int id, ButtonState look) {
    Guard guard(lock);
    for (Button& button : buttons) {
        if (button.id == id) {
            button.state = look;
            return 1;
        }
    }
    return 0;
}

int InputState::DisableAll() {
    Guard guard(lock);
    for (Button& button : buttons)
        button.state = ButtonState::Disabled;
    // The press itself is not forgotten here; OnRelease finds its button Disabled and returns -1.
    clickedId = -1;
    return 1;
}

int InputState::DrawButtons() {
    Guard guard(lock);
    for (const Button& button : buttons) {
        DrawButton(button.x, button.y, button.width, button.height,
                   button.sprites[static_cast<int>(button.state)], button.context);
    }
    return 1;
}

int InputState::TakeClicked(int& id) {
    Guard guard(lock);
    // -1 means no click is waiting, so it cannot serve as a button's id.
    if (clickedId == -1)
        return 0;
    id = clickedId;
    clickedId = -1;
    return 1;
}

int InputState::OnMouseMove(int x, int y) {
    Guard guard(lock);
    if (!pressed) {
        bool changed = false;
        for (Button& button : buttons) {
            bool inside = button.Contains(x, y);
            if (button.state == ButtonState::Normal && inside) {
                button.state = ButtonState::Hover;
                changed = true;
            } else if (button.state == ButtonState::Hover && !inside) {
                button.state = ButtonState::Normal;
                changed = true;
            }
        }
        return changed ? 1 : 0;
    }
    // A press that began on no button changes no look, even when dragged across one.
    if (pressedIndex < 0)
        return 0;
    Button& button = buttons[static_cast<std::size_t>(pressedIndex)];
    // A button disabled while the press lasts stays disabled, so the release cannot click it.
    if (button.state == ButtonState::Disabled)
        return 0;
    ButtonState look = button.Contains(x, y) ? ButtonState::Down : ButtonState::Normal;
    if (look == button.state)
        return 0;
    button.state = look;
    return 1;
}

int InputState::OnPress(int x, int y) {
    Guard guard(lock);
    // Set even when the press hits nothing, which stops hover changes until the release.
    pressed = 1;
    pressedIndex = -1;
    clickedId = -1;
    // The first hit wins: where two buttons overlap, the one added earlier takes the press.
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        Button& button = buttons[i];
        if (button.state != ButtonState::Disabled && button.Contains(x, y)) {
            pressedIndex = static_cast<std::int32_t>(i);
            button.state = ButtonState::Down;
            return 1;
        }
    }
    return 0;
}

int InputState::OnRelease(int x, int y) {
    Guard guard(lock);
    pressed = 0;
    std::int32_t index = pressedIndex;
    pressedIndex = -1;
    if (buttons.empty() || index < 0)
        return -1;
    Button& button = buttons[static_cast<std::size_t>(index)];
    if (button.Contains(x, y) && button.state != ButtonState::Disabled) {
        // The pointer is still inside, so the look goes straight to Hover without waiting for a
        // move.
        button.state = ButtonState::Hover;
        clickedId = button.id;
        return button.id;
    }
    return -1;
}
