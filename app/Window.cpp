/*
 * Manages the program's single window through static state. Style and icon are chosen before
 * Create, which opens the window centred on the screen and then has SetClientSize correct it for
 * the frame. Messages arrive in Procedure, which deals with closing and the input method itself
 * and passes the rest to the registered handler or the default procedure.
 */
#include "app/Window.h"

#include <cstring>

#include "app/Icon.h"
#include "app/Messages.h"
#include "platform/MessageBox.h"

std::int32_t Window::clientWidth = 640;
std::int32_t Window::clientHeight = 480;
int Window::iconId = StandardApplicationIcon;
std::uint32_t Window::style = DefaultWindowStyle;
WindowHandle Window::handle = nullptr;
char Window::title[256] = {};
std::vector<std::pair<std::uint32_t, MessageHandler>> Window::handlers;

int Window::SetStyle(std::uint32_t newStyle) {
    style = newStyle;
    // Before Create there is no handle, so the style is only stored and takes effect when the
    // window is made.
    if (handle)
        SetNativeWindowStyle(handle, style);
    return 1;
}

void Window::SetIcon(int id) {
    iconId = id;
}

int Window::Create(const char* newTitle, int show, int width, int height) {
    if (DesktopColorDepth() < 16) {
        ShowMessageBox(nullptr, DepthText, DepthCaption,
                       DataSetIsEnglish() ? DepthEnglish : nullptr);
        return 0;
    }
    clientWidth = width;
    clientHeight = height;
    std::strncpy(title, newTitle, sizeof title - 1);
    // strncpy writes no terminator when the title fills all 255 bytes, so the last byte is set by
    // hand.
    title[sizeof title - 1] = 0;

    int screenWidth = 0, screenHeight = 0;
    ScreenSize(screenWidth, screenHeight);
    // On a screen 1920 wide, a 640 client gives 960 - 320 = 640 as the left edge. The frame is not
    // yet counted.
    int x = screenWidth / 2 - clientWidth / 2;
    int y = screenHeight / 2 - clientHeight / 2;
    handle = CreateNativeWindow(title, style, x, y, clientWidth, clientHeight, &Procedure);
    if (!handle)
        return 0;
    if (const IconImage* icon = FindIcon(iconId)) {
        SetNativeWindowIcon(handle, icon->width, icon->height, icon->pixels);
    }
    SetClientSize(clientWidth, clientHeight);
    if (show)
        Show(1);
    return 1;
}

void Window::Show(int visible) {
    ShowNativeWindow(handle, visible != 0);
}

int Window::SetClientSize(int width, int height) {
    clientWidth = width;
    clientHeight = height;
    int outerW = 0, outerH = 0, innerW = 0, innerH = 0;
    GetNativeWindowSizes(handle, outerW, outerH, innerW, innerH);
    // Outer less inner size is what the frame takes; adding it back below makes the client area
    // the requested size. An outer width of 646 around 640 gives 6.
    int frameW = outerW - innerW;
    int frameH = outerH - innerH;
    int screenWidth = 0, screenHeight = 0;
    ScreenSize(screenWidth, screenHeight);
    int x = (screenWidth - frameW / 2 - width) / 2;
    int y = (screenHeight - frameH / 2 - height) / 2;
    MoveNativeWindow(handle, x, y, width + frameW, height + frameH);
    return 1;
}

int Window::SetMessageHandler(std::uint32_t message, MessageHandler handler) {
    // A second registration replaces the first, so each message has at most one handler.
    for (auto& entry : handlers) {
        if (entry.first == message) {
            entry.second = handler;
            return 1;
        }
    }
    handlers.emplace_back(message, handler);
    return 1;
}

std::intptr_t Window::Procedure(WindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                                std::intptr_t lParam) {
    if (message == MessageDestroy) {
        PostQuitMessage(0);
    } else if (message == MessageSystemCommand && wParam == SystemCommandClose) {
        // Closing ends the main loop; the window goes with the process.
        PostQuitMessage(0);
        return 0;
    } else if (message == MessageImeNotify && wParam == ImeOpenStatusChanged) {
        CloseInputMethod(window);
    }
    // Destroy and input-method messages come through here as well, so a handler registered for
    // them still runs.
    for (const auto& entry : handlers) {
        if (entry.first == message)
            return entry.second(window, wParam, lParam);
    }
    return DefaultWindowProcedure(window, message, wParam, lParam);
}

// The system keeps a counter, not a flag, so one step may not be enough: from -3, showing takes
// three steps to reach 0. Each call makes at least one step, even when the cursor is already in
// the wanted state.
void ShowSystemCursor(int visible) {
    if (visible) {
        int count = ChangeCursorCount(1);
        while (count < 0)
            count = ChangeCursorCount(1);
    } else {
        int count = ChangeCursorCount(-1);
        while (count >= 0)
            count = ChangeCursorCount(-1);
    }
}
