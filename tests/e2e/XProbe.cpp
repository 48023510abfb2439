// Small X11 helpers for the end-to-end tests:
//   xprobe close <window id>   asks a window to close as a window manager would
//                              (a WM_DELETE_WINDOW client message)
//   xprobe pixel <x> <y>       prints the colour of a screen pixel as RRGGBB
//   xprobe nonwhite <x> <y> <w> <h> [<x> <y> <w> <h>]
//                              prints how many pixels of the screen rectangle are not white,
//                              leaving out those of the second rectangle (a box over it)

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

int Close(Display* display, const char* id) {
    ::Window window = static_cast<::Window>(std::strtoul(id, nullptr, 0));
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
    return 0;
}

int Pixel(Display* display, int x, int y) {
    XImage* image = XGetImage(display, DefaultRootWindow(display), x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image)
        return 1;
    unsigned long pixel = XGetPixel(image, 0, 0);
    std::printf("%06lX\n", pixel & 0xFFFFFFul);
    XDestroyImage(image);
    return 0;
}

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
    bool Contains(int px, int py) const { return px >= x && px < x + w && py >= y && py < y + h; }
};

int NonWhite(Display* display, const Rect& area, const Rect& left) {
    XImage* image =
        XGetImage(display, DefaultRootWindow(display), area.x, area.y,
                  static_cast<unsigned>(area.w), static_cast<unsigned>(area.h), AllPlanes, ZPixmap);
    if (!image)
        return 1;
    long count = 0;
    for (int y = 0; y < area.h; ++y) {
        for (int x = 0; x < area.w; ++x) {
            if (!left.Contains(area.x + x, area.y + y) &&
                (XGetPixel(image, x, y) & 0xFFFFFFul) != 0xFFFFFFul)
                ++count;
        }
    }
    std::printf("%ld\n", count);
    XDestroyImage(image);
    return 0;
}

Rect ReadRect(char** words) {
    return {std::atoi(words[0]), std::atoi(words[1]), std::atoi(words[2]), std::atoi(words[3])};
}

}  // namespace

int main(int argc, char** argv) {
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return 1;
    int result = 2;
    if (argc == 3 && std::strcmp(argv[1], "close") == 0) {
        result = Close(display, argv[2]);
    } else if (argc == 4 && std::strcmp(argv[1], "pixel") == 0) {
        result = Pixel(display, std::atoi(argv[2]), std::atoi(argv[3]));
    } else if ((argc == 6 || argc == 10) && std::strcmp(argv[1], "nonwhite") == 0) {
        result = NonWhite(display, ReadRect(argv + 2), argc == 10 ? ReadRect(argv + 6) : Rect{});
    } else {
        std::fprintf(stderr,
                     "usage: xprobe close <window id> | xprobe pixel <x> <y> | "
                     "xprobe nonwhite <x> <y> <w> <h> [<x> <y> <w> <h>]\n");
    }
    XCloseDisplay(display);
    return result;
}
