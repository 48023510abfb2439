#pragma once
// Stands in for the Windows message box: modal, owned by the window, one OK button. The
// caption and text also go to standard error, so a player who started the game from a terminal
// sees them; where no display can show a box (headless drivers, no video), it returns at once.
// A note, when given, goes to standard error only, on the line under the message.

#include "platform/WindowHandle.h"

void ShowMessageBox(WindowHandle owner, const char* text, const char* caption,
                    const char* note = nullptr);
