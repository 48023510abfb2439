// Saves what an X window shows as a PNG file, for the end-to-end screenshots.
//   xshot <window id> <file.png>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/gfx/image/ImageWriter.h"
#include "tools/datakit/MstWriter.h"

int main(int argc, char** argv) {
    if (argc != 3)
        return 2;
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return 1;
    ::Window window = static_cast<::Window>(std::strtoul(argv[1], nullptr, 0));
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes))
        return 1;
    XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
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
    return saved ? 0 : 1;
}
