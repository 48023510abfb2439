/*
 * Overwrites both legacy title properties through Xlib, and does nothing without an X11 window or
 * a text.
 */
#include "platform/WindowTitle.h"

#include <X11/Xatom.h>

#include <cstring>

#include "platform/X11Window.h"

void SetLegacyTitle(SDL_Window* window, const char* utf8) {
    X11Window w;
    if (!FindX11Window(window, w) || !utf8)
        return;
    Atom type = XInternAtom(w.display, "UTF8_STRING", False);
    const auto* bytes = reinterpret_cast<const unsigned char*>(utf8);
    int length = static_cast<int>(std::strlen(utf8));
    // With format 8 the length counts bytes, not characters, without the final null.
    XChangeProperty(w.display, w.window, XA_WM_NAME, type, 8, PropModeReplace, bytes, length);
    XChangeProperty(w.display, w.window, XA_WM_ICON_NAME, type, 8, PropModeReplace, bytes, length);
    XFlush(w.display);
}
