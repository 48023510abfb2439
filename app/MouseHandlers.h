#pragma once
// The handlers that turn mouse messages into the process-wide mouse record and button events.

#include <cstdint>

#include "platform/WindowHandle.h"

std::intptr_t OnLeftButtonDown(WindowHandle window, std::uintptr_t wParam, std::intptr_t lParam);
std::intptr_t OnLeftButtonUp(WindowHandle window, std::uintptr_t wParam, std::intptr_t lParam);
std::intptr_t OnRightButtonDown(WindowHandle window, std::uintptr_t wParam, std::intptr_t lParam);
std::intptr_t OnRightButtonUp(WindowHandle window, std::uintptr_t wParam, std::intptr_t lParam);
std::intptr_t OnMouseMove(WindowHandle window, std::uintptr_t wParam, std::intptr_t lParam);

// Registers the five handlers with the Window: left down, left up, right down, right up, move.
void RegisterMouseHandlers();
