/*
 * Maps SDL key codes to virtual-key numbers and builds key messages from them, after picking out
 * the full-screen keys, whose presses act on the window and give no message. A press of Escape
 * also sets a flag shared with the two functions at the end; taking it clears it, so presses made
 * between two calls are reported once.
 */
#include "platform/KeyEvents.h"

namespace {

bool escapePressed = false;

int VirtualKey(SDL_Keycode key) {
    switch (key) {
        case SDLK_ESCAPE:
            return VirtualKeyEscape;
        case SDLK_TAB:
            return VirtualKeyTab;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return VirtualKeyReturn;
        case SDLK_SPACE:
            return VirtualKeySpace;
        case SDLK_LEFT:
            return VirtualKeyLeft;
        case SDLK_UP:
            return VirtualKeyUp;
        case SDLK_RIGHT:
            return VirtualKeyRight;
        case SDLK_DOWN:
            return VirtualKeyDown;
        case SDLK_m:
            return VirtualKeyM;
        case SDLK_MINUS:
            return VirtualKeyMinus;
        case SDLK_EQUALS:
        case SDLK_PLUS:
            return VirtualKeyPlus;
        case SDLK_KP_MINUS:
            return VirtualKeySubtract;
        case SDLK_KP_PLUS:
            return VirtualKeyAdd;
        default:
            return 0;
    }
}

bool SwitchesFullScreen(const SDL_KeyboardEvent& key) {
    SDL_Keycode code = key.keysym.sym;
    return (code == SDLK_RETURN && (key.keysym.mod & KMOD_ALT)) || code == SDLK_F11;
}

}  // namespace

bool TranslateKeyEvent(const SDL_KeyboardEvent& key, WindowHandle window, Message& out) {
    bool down = key.type == SDL_KEYDOWN;
    if (down && SwitchesFullScreen(key)) {
        // A held key keeps sending down events. Only the first one toggles, or the window would
        // flip back and forth; the repeats are swallowed as well.
        if (!key.repeat && window)
            ToggleFullScreen(window);
        return false;
    }
    int virtualKey = VirtualKey(key.keysym.sym);
    if (virtualKey == 0)
        return false;
    // Kept apart from the message so that IsKeyDown still sees a press whose release arrived
    // before it asked.
    if (down && virtualKey == VirtualKeyEscape)
        escapePressed = true;
    std::intptr_t repeat = key.repeat ? std::intptr_t{1} << 30 : 0;
    out = {down ? MessageKeyDown : MessageKeyUp, static_cast<std::uintptr_t>(virtualKey), repeat};
    return true;
}

void LatchEscapePress() {
    escapePressed = true;
}

bool TakeEscapePress() {
    bool pressed = escapePressed;
    escapePressed = false;
    return pressed;
}
