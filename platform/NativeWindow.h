#pragma once
// Stands in for the Win32 window, message queue, window procedure, keyboard state, mouse
// capture, system cursor count and desktop display mode, on SDL2. Input arrives as the Windows
// message numbers the game's handlers expect; client coordinates are always back-buffer pixels.

#include <cstdint>

#include "platform/WindowHandle.h"

// The message numbers the game uses.
enum : std::uint32_t {
    MessageDestroy = 2,
    MessageQuit = 18,
    MessageKeyDown = 256,
    MessageKeyUp = 257,
    MessageSystemCommand = 274,
    MessageMouseMove = 512,
    MessageLeftButtonDown = 513,
    MessageLeftButtonUp = 514,
    MessageRightButtonDown = 516,
    MessageRightButtonUp = 517,
    MessageImeNotify = 642,
};
constexpr std::uintptr_t SystemCommandClose = 61536;
constexpr std::uintptr_t ImeOpenStatusChanged = 8;
// Windows virtual-key numbers of the keys the game takes.
enum : int {
    VirtualKeyTab = 9,
    VirtualKeyReturn = 13,
    VirtualKeyEscape = 27,
    VirtualKeySpace = 32,
    VirtualKeyLeft = 37,
    VirtualKeyUp = 38,
    VirtualKeyRight = 39,
    VirtualKeyDown = 40,
    VirtualKeyM = 77,
    VirtualKeyAdd = 107,
    VirtualKeySubtract = 109,
    VirtualKeyPlus = 187,
    VirtualKeyMinus = 189,
};

// Window styles, as the game sets them.
constexpr std::uint32_t StyleBarePopup = 0x80000000u;
constexpr std::uint32_t StyleCaption = 0x00C00000u;

struct Message {
    std::uint32_t message = 0;
    std::uintptr_t wParam = 0;
    std::intptr_t lParam = 0;
};

using WindowProcedure = std::intptr_t (*)(WindowHandle window, std::uint32_t message,
                                          std::uintptr_t wParam, std::intptr_t lParam);

// Packs client coordinates as the mouse messages carry them: x in the low 16 bits, y above.
inline std::intptr_t PackPoint(int x, int y) {
    return static_cast<std::intptr_t>((static_cast<std::uint32_t>(y) & 0xFFFFu) << 16 |
                                      (static_cast<std::uint32_t>(x) & 0xFFFFu));
}

// Starts the video system; false when there is no display to open.
bool InitVideo();
void ShutdownVideo();
// Whether message boxes can be shown (a real display, not a headless driver).
bool CanShowDialogs();

// The desktop's colour depth in bits per pixel, and the screen size in pixels.
int DesktopColorDepth();
void ScreenSize(int& width, int& height);

// Creates the window with its client area `width` x `height` at outer position (x, y). A style
// without a caption is shown as desktop full screen with the back buffer letterboxed.
WindowHandle CreateNativeWindow(const char* title, std::uint32_t style, int x, int y, int width,
                                int height, WindowProcedure procedure);
void SetNativeWindowStyle(WindowHandle window, std::uint32_t style);
void ShowNativeWindow(WindowHandle window, bool visible);
void SetNativeWindowIcon(WindowHandle window, int width, int height, const std::uint32_t* argb);
// Outer and client sizes, as Windows reports them (the frame is what lies between).
void GetNativeWindowSizes(WindowHandle window, int& outerWidth, int& outerHeight, int& clientWidth,
                          int& clientHeight);
void MoveNativeWindow(WindowHandle window, int x, int y, int outerWidth, int outerHeight);
void ToggleFullScreen(WindowHandle window);
// The client size of the window out of full screen (now, or when full screen ends), in the
// desktop's measure; kept within the usable area and centred.
void SetWindowedSize(WindowHandle window, int width, int height);
bool IsFullScreen(WindowHandle window);
// The SDL window behind the handle, for the graphics device.
void* NativeWindowSdl(WindowHandle window);
// Whether the window may no longer show the last frame presented (uncovered, shown, resized,
// switched to or from full screen, painted behind a message box) since the last call; the
// graphics device then presents even an unchanged frame.
bool TakeNativeWindowSpoiled(WindowHandle window);
void MarkNativeWindowSpoiled(WindowHandle window);
// The procedure the window was made with, or null (each back end keeps its own window record).
WindowProcedure NativeWindowProcedure(WindowHandle window);

// The message queue: input and posted messages, in arrival order.
bool PeekNativeMessage(Message& message);
void PostQuitMessage(int exitCode);
std::intptr_t DispatchNativeMessage(WindowHandle window, const Message& message);
std::intptr_t DefaultWindowProcedure(WindowHandle window, std::uint32_t message,
                                     std::uintptr_t wParam, std::intptr_t lParam);

// Whether the key is down now, by Windows virtual-key number (only the keys the game reads).
// Escape also counts as down once after a press that came up before anyone asked.
bool IsKeyDown(int virtualKey);

void CaptureMouse(WindowHandle window);
void ReleaseMouseCapture();

// The system cursor's display count: adds `delta` and returns the new count; the cursor shows
// while the count is 0 or more.
int ChangeCursorCount(int delta);
// Whether the pointer last moved by a finger on a touch screen rather than by a mouse: then
// there is no pointer to show where the finger was lifted.
bool PointerIsTouch();

// Keeps the keyboard from composing text in the window (the input method is switched off).
void CloseInputMethod(WindowHandle window);
