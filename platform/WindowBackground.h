#pragma once
// The window's white background, as the game's window class had it: the display server shows
// it wherever no frame of ours is on the window (when it is first shown, where a box or another
// window uncovers it), and the window is filled with it behind a message box and once the
// graphics device is gone. On X11; other video drivers keep their own background.

struct SDL_Window;

// Gives a window that is not yet shown the white background.
void UseWhiteBackground(SDL_Window* window);
// Fills the whole window with its background, over whatever frame it last showed.
void FillWithBackground(SDL_Window* window);
