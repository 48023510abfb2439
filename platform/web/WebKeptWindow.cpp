// The page's canvas keeps no window size of its own: it fills the page.

#include "platform/KeptWindow.h"

void RestoreWindowSize(WindowHandle, int, int) {}

bool ReadWindowState(WindowHandle, int&, int&, bool&) {
    return false;
}
