#include "platform/MessageBox.h"

#include <SDL.h>

#include <cstdio>

#include "platform/NativeWindow.h"
#include "platform/WindowBackground.h"

void ShowMessageBox(WindowHandle owner, const char* text, const char* caption, const char* note) {
    std::fprintf(stderr, "%s: %s\n", caption, text);
    if (note && *note)
        std::fprintf(stderr, "%s\n", note);
    std::fflush(stderr);
    if (!CanShowDialogs())
        return;
    auto* window = static_cast<SDL_Window*>(NativeWindowSdl(owner));
    // No frame of ours stands behind a box: the window shows its white background.
    FillWithBackground(window);
    MarkNativeWindowSpoiled(owner);
    SDL_ShowSimpleMessageBox(0, caption, text, window);
}
