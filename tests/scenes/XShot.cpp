// Saves what an X window shows as a PNG file, for the end-to-end screenshots.
//   xshot <window id> <file.png> [box]
// The window is read through the Composite extension where the server has it, so a window
// standing partly off the screen is saved whole. With "box" it also prints the rectangle of the
// picture inside the window (x y width height): what is not black, the bars being black.

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xcomposite.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/gfx/image/ImageWriter.h"
#include "tools/datakit/MstWriter.h"

namespace {

// The window's picture, off-screen parts included when the server redirects it for us (the
// root window cannot be redirected, nor does it need to be).
XImage* ReadWindow(Display* display, ::Window window, unsigned width, unsigned height) {
    int event = 0, error = 0;
    if (window == DefaultRootWindow(display) || !XCompositeQueryExtension(display, &event, &error))
        return XGetImage(display, window, 0, 0, width, height, AllPlanes, ZPixmap);
    XCompositeRedirectWindow(display, window, CompositeRedirectAutomatic);
    XSync(display, False);
    // The game draws a frame every 16 ms: let a few land in the redirected pixmap.
    usleep(300 * 1000);
    Pixmap pixmap = XCompositeNameWindowPixmap(display, window);
    XImage* image = XGetImage(display, pixmap, 0, 0, width, height, AllPlanes, ZPixmap);
    XFreePixmap(display, pixmap);
    XCompositeUnredirectWindow(display, window, CompositeRedirectAutomatic);
    XSync(display, False);
    return image;
}

bool IsBlack(std::uint32_t rgb) {
    int r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
    return std::max({r, g, b}) <= 8;
}

void PrintBox(const std::vector<std::uint32_t>& argb, int width, int height) {
    int left = width, top = height, right = -1, bottom = -1;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (IsBlack(argb[std::size_t(y) * std::size_t(width) + std::size_t(x)]))
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right < 0)
        std::printf("0 0 0 0\n");
    else
        std::printf("%d %d %d %d\n", left, top, right - left + 1, bottom - top + 1);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 && !(argc == 4 && std::strcmp(argv[3], "box") == 0))
        return 2;
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return 1;
    ::Window window = static_cast<::Window>(std::strtoul(argv[1], nullptr, 0));
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes))
        return 1;
    XImage* image = ReadWindow(display, window, static_cast<unsigned>(attributes.width),
                               static_cast<unsigned>(attributes.height));
    if (!image)
        return 1;
    std::vector<std::uint32_t> argb(std::size_t(attributes.width) * std::size_t(attributes.height));
    for (int y = 0; y < attributes.height; ++y) {
        for (int x = 0; x < attributes.width; ++x)
            argb[std::size_t(y) * std::size_t(attributes.width) + std::size_t(x)] =
                static_cast<std::uint32_t>(XGetPixel(image, x, y)) | 0xFF000000u;
    }
    XDestroyImage(image);
    XCloseDisplay(display);
    bool saved = SaveFileBytes(argv[2], EncodePng(attributes.width, attributes.height, argb)) == 1;
    if (!saved)
        std::fprintf(stderr, "xshot: cannot write %s\n", argv[2]);
    if (argc == 4)
        PrintBox(argb, attributes.width, attributes.height);
    return saved ? 0 : 1;
}
