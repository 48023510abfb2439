#pragma once
// The X11 connection and window behind an SDL window, for the few things SDL does not set
// (platform files only).

#include <SDL.h>
#include <SDL_syswm.h>

struct X11Window {
    Display* display = nullptr;
    ::Window window = 0;
};

// False on other video drivers.
inline bool FindX11Window(SDL_Window* window, X11Window& out) {
    if (!window)
        return false;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11)
        return false;
    out.display = info.info.x11.display;
    out.window = info.info.x11.window;
    return out.display && out.window;
}
