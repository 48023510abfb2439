// Moves the X pointer one pixel every 5 ms, 40 pixels to the right and back at once, until
// killed: a program that draws its pointer then has a new picture in every frame (the report's
// pacing runs), while clicks still land within 40 pixels of where they were aimed.
// Usage: pointer_sweep (on $DISPLAY)
#include <X11/Xlib.h>
#include <time.h>

int main() {
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return 1;
    const timespec pause{0, 5'000'000};
    for (int step = 0;; step = (step + 1) % 41) {
        int dx = step == 40 ? -40 : 1;
        XWarpPointer(display, None, None, 0, 0, 0, 0, dx, 0);
        XFlush(display);
        nanosleep(&pause, nullptr);
    }
}
