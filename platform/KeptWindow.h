#pragma once
// The window's size and mode as the player left them, read at the end of a run and given back
// at the next start (see KeptSettings.h). Sizes are the window's client area, as the desktop
// measures it (the picture is letterboxed into it as in a window the player resized).

#include "platform/WindowHandle.h"

// Before the window is shown: makes its client area out of full screen `width` x `height` (as
// far as the usable area allows), centred; a full-screen window takes it when it leaves.
void RestoreWindowSize(WindowHandle window, int width, int height);
// The client size in a window, and whether it is full screen now; false where the back end
// cannot tell (the browser's page). In full screen the size is not read.
bool ReadWindowState(WindowHandle window, int& width, int& height, bool& fullScreen);
