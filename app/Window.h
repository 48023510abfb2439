#pragma once
// The program's one top-level window: desktop depth check, creation centred with an exact
// client area, the window procedure and the table of message handlers other parts register.

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/NativeWindow.h"

using MessageHandler = std::intptr_t (*)(WindowHandle window, std::uintptr_t wParam,
                                         std::intptr_t lParam);

class Window {
  public:
    static int SetStyle(std::uint32_t style);
    static void SetIcon(int id);
    static int Create(const char* title, int show, int width, int height);
    static void Show(int visible);
    static int SetClientSize(int width, int height);
    static int SetMessageHandler(std::uint32_t message, MessageHandler handler);
    static std::intptr_t Procedure(WindowHandle window, std::uint32_t message,
                                   std::uintptr_t wParam, std::intptr_t lParam);

    static std::int32_t clientWidth;
    static std::int32_t clientHeight;
    static int iconId;
    static std::uint32_t style;
    static WindowHandle handle;
    static char title[256];
    static std::vector<std::pair<std::uint32_t, MessageHandler>> handlers;
};

constexpr int StandardApplicationIcon = 32512;
constexpr std::uint32_t DefaultWindowStyle = 0x80CA0000u;  // pop-up, caption, menu, minimise

// Shows (visible 1) or hides the system cursor whatever its display count was: the first step is
// always taken, then the count moves on until the cursor really shows or hides.
void ShowSystemCursor(int visible);
