#include "app/MouseHandlers.h"

#include "app/App.h"
#include "app/ProcessState.h"
#include "app/Window.h"

namespace {

using Guard = std::lock_guard<std::recursive_mutex>;

// Positions are signed 16-bit values: left of or above the window they are negative.
void StorePosition(std::intptr_t lParam) {
    // The cast restores the sign: a low word of 0xFFFB becomes -5, not 65531.
    processMouse.x = static_cast<std::int16_t>(lParam & 0xFFFF);
    processMouse.y = static_cast<std::int16_t>((lParam >> 16) & 0xFFFF);
}

// A press again before any frame saw the first one: the button is down after all.
void Press(MouseButtonState& button, bool& heldBack) {
    if (button == MouseButtonState::Up)
        button = MouseButtonState::Pressed;
    else if (button == MouseButtonState::Pressed)
        heldBack = false;
}

// A press no frame has seen yet is kept: the release waits for the frame after it.
void Release(MouseButtonState& button, bool& heldBack) {
    // With a press and a release between two frames, the first frame sees Pressed and the second
    // Released, by way of SettleProcessMouse. A button already Up stays Up.
    if (button == MouseButtonState::Pressed)
        heldBack = true;
    else if (button != MouseButtonState::Up)
        button = MouseButtonState::Released;
}

// The button handlers differ only in the button and in whether the scene hears of it: only
// the left button's presses and releases reach it.
std::intptr_t ButtonDown(WindowHandle window, std::intptr_t lParam, MouseButtonState& button,
                         bool& heldBack, bool toScene) {
    {
        Guard guard(inputLock);
        StorePosition(lParam);
        Press(button, heldBack);
        if (toScene && currentApp)
            currentApp->OnPress(processMouse.x, processMouse.y);
    }
    CaptureMouse(window);
    return 0;
}

std::intptr_t ButtonUp(std::intptr_t lParam, MouseButtonState& button, bool& heldBack,
                       bool toScene) {
    {
        Guard guard(inputLock);
        StorePosition(lParam);
        Release(button, heldBack);
        if (toScene && currentApp)
            currentApp->OnRelease(processMouse.x, processMouse.y);
    }
    ReleaseMouseCapture();
    return 0;
}

}  // namespace

std::intptr_t OnLeftButtonDown(WindowHandle window, std::uintptr_t, std::intptr_t lParam) {
    return ButtonDown(window, lParam, processMouse.left, heldBackReleases.left, true);
}

std::intptr_t OnLeftButtonUp(WindowHandle, std::uintptr_t, std::intptr_t lParam) {
    return ButtonUp(lParam, processMouse.left, heldBackReleases.left, true);
}

std::intptr_t OnRightButtonDown(WindowHandle window, std::uintptr_t, std::intptr_t lParam) {
    return ButtonDown(window, lParam, processMouse.right, heldBackReleases.right, false);
}

std::intptr_t OnRightButtonUp(WindowHandle, std::uintptr_t, std::intptr_t lParam) {
    return ButtonUp(lParam, processMouse.right, heldBackReleases.right, false);
}

std::intptr_t OnMouseMove(WindowHandle, std::uintptr_t, std::intptr_t lParam) {
    Guard guard(inputLock);
    StorePosition(lParam);
    if (currentApp)
        currentApp->OnMouseMove(processMouse.x, processMouse.y);
    return 0;
}

void RegisterMouseHandlers() {
    Window::SetMessageHandler(MessageLeftButtonDown, &OnLeftButtonDown);
    Window::SetMessageHandler(MessageLeftButtonUp, &OnLeftButtonUp);
    Window::SetMessageHandler(MessageRightButtonDown, &OnRightButtonDown);
    Window::SetMessageHandler(MessageRightButtonUp, &OnRightButtonUp);
    Window::SetMessageHandler(MessageMouseMove, &OnMouseMove);
}
