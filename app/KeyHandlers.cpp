/*
 * Turns key-down messages into pointer moves, clicks and volume changes. Moves and clicks are sent
 * as mouse messages through the window procedure under the input lock; other keys go to the volume
 * control, and a key it takes is followed by a new master gain.
 */
#include "app/KeyHandlers.h"

#include "app/App.h"
#include "app/ClickPlaces.h"
#include "app/ProcessState.h"
#include "app/Window.h"

namespace {

// The keyboard's pointer goes through the mouse's own messages, so the buttons, the scene and
// a recording see it as they see the mouse.
void MovePointer(WindowHandle window, int direction) {
    // With no place to go to, the pointer stays where it is.
    ClickPlace next;
    if (!NextPlace(ReadingOrderPlaces(*currentApp), processMouse.x, processMouse.y, direction,
                   next))
        return;
    // The pointer lands on the place's centre: x 100 and width 50 give 125.
    Window::Procedure(window, MessageMouseMove, 0,
                      PackPoint(next.x + next.width / 2, next.y + next.height / 2));
}

void ClickAtPointer(WindowHandle window) {
    std::intptr_t point = PackPoint(processMouse.x, processMouse.y);
    Window::Procedure(window, MessageLeftButtonDown, 0, point);
    Window::Procedure(window, MessageLeftButtonUp, 0, point);
}

// Bit 30 of a key-down message's lParam is set when the key was already down, so holding Enter
// clicks once.
bool IsRepeat(std::intptr_t lParam) {
    return (lParam >> 30) & 1;
}

}  // namespace

std::intptr_t OnKeyDown(WindowHandle window, std::uintptr_t wParam, std::intptr_t lParam) {
    // The mouse handlers take this lock again on the same thread, which works because the mutex is
    // recursive.
    std::lock_guard<std::recursive_mutex> guard(inputLock);
    if (!currentApp)
        return 0;
    int key = static_cast<int>(wParam);
    switch (key) {
        case VirtualKeyTab:
        case VirtualKeyRight:
        case VirtualKeyDown:
            MovePointer(window, 1);
            break;
        case VirtualKeyLeft:
        case VirtualKeyUp:
            MovePointer(window, -1);
            break;
        case VirtualKeyReturn:
        case VirtualKeySpace:
            if (!IsRepeat(lParam))
                ClickAtPointer(window);
            break;
        default:
            if (currentApp->volume.OnKey(key))
                currentApp->sound.SetMasterGain(currentApp->volume.Gain());
            break;
    }
    return 0;
}

void RegisterKeyHandlers() {
    Window::SetMessageHandler(MessageKeyDown, &OnKeyDown);
}
