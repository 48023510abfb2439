/*
 * Defines the state shared by the mouse handlers and the main loop, and settles both buttons after
 * a processed frame.
 */
#include "app/ProcessState.h"

std::recursive_mutex inputLock;
MouseState processMouse;
HeldBackReleases heldBackReleases;
App* currentApp = nullptr;

namespace {

void Settle(MouseButtonState& button, bool& heldBack) {
    // The frame has now seen Pressed, so Released follows directly, skipping Held; the next
    // settling makes it Up.
    if (heldBack) {
        button = MouseButtonState::Released;
        heldBack = false;
    } else {
        SettleButton(button);
    }
}

}  // namespace

void ResetProcessMouse() {
    processMouse = MouseState{};
    heldBackReleases = HeldBackReleases{};
}

void SettleProcessMouse() {
    Settle(processMouse.left, heldBackReleases.left);
    Settle(processMouse.right, heldBackReleases.right);
}
