#pragma once
// The process-wide objects the mouse handlers share with the main loop.

#include <mutex>

#include "app/MouseState.h"

class App;

// Held around each frame step and inside each mouse handler; taken before the button list's lock.
extern std::recursive_mutex inputLock;
// Written by the mouse handlers, copied into the App at every processed frame.
extern MouseState processMouse;
// Whether a button came up before any frame saw it go down: its `Pressed` stays for one frame
// and the release follows at the next, so a quick click is seen as a click.
struct HeldBackReleases {
    bool left = false;
    bool right = false;
};
extern HeldBackReleases heldBackReleases;
// The one App, null until it has been constructed.
extern App* currentApp;

// Both buttons up at (0, 0), nothing held back.
void ResetProcessMouse();
// After a processed frame: each edge becomes a level, and a held-back release becomes due.
void SettleProcessMouse();
