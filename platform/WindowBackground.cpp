#include "platform/WindowBackground.h"

#include "platform/X11Window.h"

namespace {

// White in the window's own visual, which for an OpenGL window need not be the screen's.
unsigned long WhiteOf(const X11Window& w) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(w.display, w.window, &attributes) || !attributes.visual)
        return WhitePixelOfScreen(DefaultScreenOfDisplay(w.display));
    const Visual* visual = attributes.visual;
    if (visual->c_class != TrueColor && visual->c_class != DirectColor)
        return WhitePixelOfScreen(attributes.screen);
    unsigned long colour = visual->red_mask | visual->green_mask | visual->blue_mask;
    // The bits of a 32-bit visual beyond the colour are its alpha: opaque.
    if (attributes.depth == 32)
        colour |= 0xFFFFFFFFul & ~colour;
    return colour;
}

}  // namespace

void UseWhiteBackground(SDL_Window* window) {
    X11Window w;
    if (!FindX11Window(window, w))
        return;
    XSetWindowBackground(w.display, w.window, WhiteOf(w));
    XFlush(w.display);
}

void FillWithBackground(SDL_Window* window) {
    X11Window w;
    if (!FindX11Window(window, w))
        return;
    XClearWindow(w.display, w.window);
    // Done before a box, which SDL draws on a connection of its own, can come up over it.
    XSync(w.display, False);
}
