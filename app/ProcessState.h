#pragma once
// The process-wide objects the mouse handlers share with the main loop.

#include <mutex>

#include "app/MouseState.h"

class App;

// Held around each frame step and inside each mouse handler; taken before the button list's lock.
extern std::recursive_mutex inputLock;
// Written by the mouse handlers, copied into the App at every processed frame.
extern MouseState processMouse;
// The one App, null until it has been constructed.
extern App* currentApp;
