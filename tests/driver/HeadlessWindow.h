#pragma once
// A window for tests that draw with OpenGL: SDL's offscreen driver (unless a real one was
// chosen) gives a 3.3 core context through EGL without any X server.

#include <cstdlib>
#include <cstring>

#include "platform/NativeWindow.h"

// Starts video and makes an 800 x 600 window; null when no window can be made.
inline WindowHandle OpenHeadlessWindow(const char* title) {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (!driver || std::strcmp(driver, "dummy") == 0)
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
    if (!InitVideo())
        return nullptr;
    return CreateNativeWindow(title, StyleCaption, 0, 0, 800, 600, &DefaultWindowProcedure);
}
