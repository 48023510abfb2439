// The SDL window's size for the kept settings; the window's placement rules are NativeWindow's.

#include "platform/KeptWindow.h"

#include <SDL.h>

#include <algorithm>

#include "platform/NativeWindow.h"

void RestoreWindowSize(WindowHandle window, int width, int height) {
    auto* sdl = static_cast<SDL_Window*>(NativeWindowSdl(window));
    if (!sdl || IsFullScreen(window))
        return;
    SDL_Rect area{0, 0, width, height};
    if (SDL_GetDisplayUsableBounds(0, &area) != 0)
        area = SDL_Rect{0, 0, width, height};
    SDL_SetWindowSize(sdl, std::clamp(width, 1, area.w), std::clamp(height, 1, area.h));
    SDL_SetWindowPosition(sdl, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

bool ReadWindowState(WindowHandle window, int& width, int& height, bool& fullScreen) {
    auto* sdl = static_cast<SDL_Window*>(NativeWindowSdl(window));
    if (!sdl)
        return false;
    fullScreen = IsFullScreen(window);
    if (!fullScreen)
        SDL_GetWindowSize(sdl, &width, &height);
    return true;
}
