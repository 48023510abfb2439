#pragma once
// The handle of the program's one window, as the subsystems pass it around (owner of message
// boxes, the sound device's window). Null stands for "no window".

struct NativeWindow;
using WindowHandle = NativeWindow*;
