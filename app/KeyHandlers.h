#pragma once
// The keys the game takes besides Escape (which the main loop reads): Tab and the arrows move
// the pointer to the next place that takes clicks, Enter and Space click there, M, - and +
// change the volume. They arrive as key messages through the window procedure, as the mouse
// does.

#include <cstdint>

#include "platform/WindowHandle.h"

std::intptr_t OnKeyDown(WindowHandle window, std::uintptr_t wParam, std::intptr_t lParam);

// Registers the key handler with the Window.
void RegisterKeyHandlers();
