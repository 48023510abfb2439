#include "platform/MessageBox.h"

#include <SDL.h>

#include <cstdio>

#include "platform/NativeWindow.h"

void ShowMessageBox(WindowHandle owner, const char* text, const char* caption) {
    std::fprintf(stderr, "%s: %s\n", caption, text);
    std::fflush(stderr);
    if (!CanShowDialogs())
        return;
    SDL_ShowSimpleMessageBox(0, caption, text, static_cast<SDL_Window*>(NativeWindowSdl(owner)));
}
