// The SDL window's size for the kept settings; the window's placement rules are NativeWindow's.

#include "platform/KeptWindow.h"

#include <SDL.h>

#include "platform/NativeWindow.h"

void RestoreWindowSize(WindowHandle window, int width, int height) {
    SetWindowedSize(window, width, height);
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
