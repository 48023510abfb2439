#pragma once
// The SDL window's keyboard events as the Windows key messages (for NativeWindow.cpp only: the
// rest of the program sees the messages). Alt+Enter and F11 switch full screen here, and a
// press of Escape is kept until the main loop asks, however soon the key came up again.

#include <SDL.h>

#include "platform/NativeWindow.h"

// A key message for the event (256 down, 257 up, the virtual-key number in wParam, bit 30 of
// lParam set on a repeat); false for a key the game has no number for.
bool TranslateKeyEvent(const SDL_KeyboardEvent& key, WindowHandle window, Message& out);
// Whether Escape went down since the last call.
bool TakeEscapePress();
// Counts as a press of Escape (a controller's Back and Start together).
void LatchEscapePress();
