#pragma once
// Game controllers through SDL's game controller interface, as the mouse (NativeWindow.cpp
// only): hot-plugged, the left stick and the d-pad move the pointer, smoothly and faster the
// longer they are held; A is the left button, B or X the right one; Back (Select) and Start
// together are Escape. The Steam Deck's controls are such a controller.

#include <SDL.h>

#include "platform/NativeWindow.h"

// Starts SDL's controller support; false when it is missing (the mouse still plays).
bool InitGameControllers();
void ShutdownGameControllers();

// Where the pointer is, in back-buffer pixels, and the screen it stays on: real mouse
// positions are told here so the controller goes on from them.
void NoteMousePosition(int x, int y, int width, int height);

// A controller event as a mouse message at the pointer; false for events that make none.
bool TranslateControllerEvent(const SDL_Event& event, Message& out);
// A pointer move while a stick or the d-pad is held, at most one per few milliseconds.
bool NextControllerMove(Message& out);
