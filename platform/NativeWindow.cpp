// The program's window on SDL2: creation, style, icon, the message queue fed from SDL events,
// keyboard state, mouse capture and the cursor count.
// Does: one window, resizable by the player and opened at the chosen scale, desktop full screen,
// the picture letterboxed with the mouse mapped back, Alt+Enter and F11, key messages for the
// keys the game takes (KeyEvents), game controllers as the mouse (GameController).
// Does not: child windows, display-mode changes, character messages.

#include "platform/NativeWindow.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <deque>

#include "platform/DisplaySettings.h"
#include "platform/GameController.h"
#include "platform/KeyEvents.h"
#include "platform/Letterbox.h"
#include "platform/WindowBackground.h"
#include "platform/WindowTitle.h"

struct NativeWindow {
    SDL_Window* sdl = nullptr;
    WindowProcedure procedure = nullptr;
    std::uint32_t style = 0;
    // The client size the game knows (the back buffer's); the real one may be larger.
    int clientWidth = 0;
    int clientHeight = 0;
    // The real client size in a window, kept over a spell of full screen.
    int windowedWidth = 0;
    int windowedHeight = 0;
    // Whether a scaled window has been placed knowing its frame; the window manager tells the
    // frame only after the window is shown.
    bool placedInFrame = false;
    // Something outside the graphics device may have changed what the window shows.
    bool spoiled = true;
};

namespace {

struct VideoState {
    bool initialised = false;
    int cursorCount = 0;
    std::deque<Message> posted;
    NativeWindow* window = nullptr;
};
VideoState video;

// The frame around the client area; none without a window manager.
void Borders(const NativeWindow* window, int& top, int& left, int& bottom, int& right) {
    if (SDL_GetWindowBordersSize(window->sdl, &top, &left, &bottom, &right) != 0)
        top = left = bottom = right = 0;
}

// The drivers that show nothing: a player never sees their window.
bool IsHeadlessDriver(const char* driver) {
    return std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0;
}

// Whether the video driver setting (a comma-separated list) names the driver.
bool IsNamedDriver(const char* driver) {
    const char* list = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if (!list)
        return false;
    std::size_t length = std::strlen(driver);
    for (const char* item = list; *item;) {
        const char* end = std::strchr(item, ',');
        std::size_t itemLength = end ? static_cast<std::size_t>(end - item) : std::strlen(item);
        if (itemLength == length && SDL_strncasecmp(item, driver, length) == 0)
            return true;
        if (!end)
            break;
        item = end + 1;
    }
    return false;
}

bool HasCaption(std::uint32_t style) {
    return (style & StyleCaption) != 0;
}

// SDL reports positions in window points; the game wants back-buffer pixels.
void ToClient(NativeWindow* w, int sx, int sy, int& x, int& y) {
    x = sx;
    y = sy;
    if (!w)
        return;
    int pointsW = 0, pointsH = 0, pixelsW = 0, pixelsH = 0;
    SDL_GetWindowSize(w->sdl, &pointsW, &pointsH);
    SDL_GetWindowSizeInPixels(w->sdl, &pixelsW, &pixelsH);
    if (pointsW <= 0 || pointsH <= 0)
        return;
    double px = static_cast<double>(sx) * pixelsW / pointsW;
    double py = static_cast<double>(sy) * pixelsH / pointsH;
    ScreenRect picture = PictureRect(pixelsW, pixelsH, w->clientWidth, w->clientHeight,
                                     CurrentDisplaySettings().sharp);
    DrawableToBackBuffer(picture, pixelsW, pixelsH, w->clientWidth, w->clientHeight, px, py, x, y);
}

// The desktop's usable area: the screen without the panels.
SDL_Rect UsableArea() {
    SDL_Rect area{0, 0, 0, 0};
    if (SDL_GetDisplayUsableBounds(0, &area) != 0) {
        SDL_DisplayMode mode;
        if (SDL_GetDesktopDisplayMode(0, &mode) == 0)
            area = SDL_Rect{0, 0, mode.w, mode.h};
    }
    return area;
}

// The real client size of a window for a game client of `width` x `height`: enlarged by the
// chosen scale as far as the window with its frame fits the usable area.
void ScaledSize(const NativeWindow* window, int width, int height, int& realW, int& realH) {
    int top, left, bottom, right;
    Borders(window, top, left, bottom, right);
    SDL_Rect area = UsableArea();
    const DisplaySettings& settings = CurrentDisplaySettings();
    ScaledClientSize(settings.scale, settings.sharp, width, height, area.w - left - right,
                     area.h - top - bottom, realW, realH);
}

// A scaled window is sized for the client size the game knows and goes to the middle of the
// usable area (it is larger than the game thinks).
void PlaceScaledWindow(NativeWindow* window) {
    ScaledSize(window, window->clientWidth, window->clientHeight, window->windowedWidth,
               window->windowedHeight);
    SDL_SetWindowSize(window->sdl, window->windowedWidth, window->windowedHeight);
    int top, left, bottom, right;
    Borders(window, top, left, bottom, right);
    SDL_Rect area = UsableArea();
    int x = area.x + (area.w - window->windowedWidth - left - right) / 2;
    int y = area.y + (area.h - window->windowedHeight - top - bottom) / 2;
    SDL_SetWindowPosition(window->sdl, std::max(area.x, x) + left, std::max(area.y, y) + top);
}

// Whether the player asked for a larger window than the game's client size.
bool OpensScaled() {
    return CurrentDisplaySettings().scale > 1;
}

// Window events after which the window may not show the last frame presented.
bool SpoilsPicture(std::uint8_t windowEvent) {
    switch (windowEvent) {
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_RESTORED:
            return true;
        default:
            return false;
    }
}

// A scaled window placed before its frame was known may stand out of the usable area with it:
// placed again once, when the frame is first known.
void PlaceInFrameOnce(NativeWindow* window) {
    if (!window || window->placedInFrame || !OpensScaled() || IsFullScreen(window))
        return;
    int top, left, bottom, right;
    Borders(window, top, left, bottom, right);
    if (top == 0 && left == 0 && bottom == 0 && right == 0)
        return;
    window->placedInFrame = true;
    PlaceScaledWindow(window);
}

bool Translate(const SDL_Event& event, Message& out) {
    int x = 0, y = 0;
    switch (event.type) {
        case SDL_QUIT:
            out = {MessageSystemCommand, SystemCommandClose, 0};
            return true;
        case SDL_MOUSEMOTION:
            ToClient(video.window, event.motion.x, event.motion.y, x, y);
            if (video.window)
                NoteMousePosition(x, y, video.window->clientWidth, video.window->clientHeight);
            out = {MessageMouseMove, 0, PackPoint(x, y)};
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            bool down = event.type == SDL_MOUSEBUTTONDOWN;
            std::uint32_t number;
            if (event.button.button == SDL_BUTTON_LEFT) {
                number = down ? MessageLeftButtonDown : MessageLeftButtonUp;
            } else if (event.button.button == SDL_BUTTON_RIGHT) {
                number = down ? MessageRightButtonDown : MessageRightButtonUp;
            } else {
                return false;
            }
            ToClient(video.window, event.button.x, event.button.y, x, y);
            out = {number, 0, PackPoint(x, y)};
            return true;
        }
        case SDL_WINDOWEVENT:
            PlaceInFrameOnce(video.window);
            if (video.window && SpoilsPicture(event.window.event))
                video.window->spoiled = true;
            return false;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            return TranslateKeyEvent(event.key, video.window, out);
        default:
            return TranslateControllerEvent(event, out);
    }
}

}  // namespace

bool InitVideo() {
    if (video.initialised)
        return true;
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    // Mesa's software renderer (no GPU driver, a virtual machine) starts a drawing thread per
    // core and waits for all of them twice a frame: beside busy processes one late thread made
    // a late frame. Two fill the game's picture in time. A setting of the player's own stays.
    setenv("LP_NUM_THREADS", "2", 0);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return false;
    // When no display answers, SDL falls back to a driver that shows nothing, and the game would
    // run unseen until killed; only take one when it was asked for by name (the tests do).
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || (IsHeadlessDriver(driver) && !IsNamedDriver(driver))) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    video.initialised = true;
    // Without controller support the mouse and keyboard still play.
    InitGameControllers();
    return true;
}

void ShutdownVideo() {
    if (!video.initialised)
        return;
    if (video.window) {
        SDL_DestroyWindow(video.window->sdl);
        delete video.window;
        video.window = nullptr;
    }
    ShutdownGameControllers();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    video.initialised = false;
    video.posted.clear();
}

bool CanShowDialogs() {
    if (!video.initialised)
        return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && !IsHeadlessDriver(driver);
}

int DesktopColorDepth() {
    SDL_DisplayMode mode;
    if (!video.initialised || SDL_GetDesktopDisplayMode(0, &mode) != 0)
        return 0;
    return static_cast<int>(SDL_BITSPERPIXEL(mode.format));
}

void ScreenSize(int& width, int& height) {
    SDL_DisplayMode mode;
    if (!video.initialised || SDL_GetDesktopDisplayMode(0, &mode) != 0) {
        width = height = 0;
        return;
    }
    width = mode.w;
    height = mode.h;
}

WindowHandle CreateNativeWindow(const char* title, std::uint32_t style, int x, int y, int width,
                                int height, WindowProcedure procedure) {
    if (!video.initialised || video.window)
        return nullptr;
    // The size given is the client size: the frame is only known once the window exists, and
    // the caller then sizes it again so that the client area is exact.
    std::uint32_t flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE;
    if (!HasCaption(style))
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_BORDERLESS;
    auto* window = new NativeWindow;
    ScaledSize(window, width, height, window->windowedWidth, window->windowedHeight);
    int realW = window->windowedWidth, realH = window->windowedHeight;
    // An OpenGL window if the system can make one; headless drivers cannot.
    SDL_Window* sdl = SDL_CreateWindow(title, x, y, realW, realH, flags | SDL_WINDOW_OPENGL);
    if (!sdl)
        sdl = SDL_CreateWindow(title, x, y, realW, realH, flags);
    if (!sdl) {
        delete window;
        return nullptr;
    }
    UseWhiteBackground(sdl);
    SetLegacyTitle(sdl, title);
    window->sdl = sdl;
    window->procedure = procedure;
    window->style = style;
    window->clientWidth = width;
    window->clientHeight = height;
    video.window = window;
    CloseInputMethod(window);
    return window;
}

void SetNativeWindowStyle(WindowHandle window, std::uint32_t style) {
    if (!window)
        return;
    window->style = style;
    SDL_SetWindowBordered(window->sdl, HasCaption(style) ? SDL_TRUE : SDL_FALSE);
    SDL_SetWindowFullscreen(window->sdl, HasCaption(style) ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void ShowNativeWindow(WindowHandle window, bool visible) {
    if (!window)
        return;
    if (visible) {
        SDL_ShowWindow(window->sdl);
        SDL_RaiseWindow(window->sdl);
        // The frame is known once the window is shown: a scaled window must still fit with it.
        if (OpensScaled() && !IsFullScreen(window))
            PlaceScaledWindow(window);
    } else {
        SDL_HideWindow(window->sdl);
    }
}

void SetNativeWindowIcon(WindowHandle window, int width, int height, const std::uint32_t* argb) {
    if (!window || !argb)
        return;
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceFrom(const_cast<std::uint32_t*>(argb), width, height, 32, width * 4,
                                 0x00FF0000u, 0x0000FF00u, 0x000000FFu, 0xFF000000u);
    if (!surface)
        return;
    SDL_SetWindowIcon(window->sdl, surface);
    SDL_FreeSurface(surface);
}

void GetNativeWindowSizes(WindowHandle window, int& outerWidth, int& outerHeight, int& clientWidth,
                          int& clientHeight) {
    outerWidth = outerHeight = clientWidth = clientHeight = 0;
    if (!window)
        return;
    clientWidth = window->clientWidth;
    clientHeight = window->clientHeight;
    int top, left, bottom, right;
    Borders(window, top, left, bottom, right);
    outerWidth = clientWidth + left + right;
    outerHeight = clientHeight + top + bottom;
}

void MoveNativeWindow(WindowHandle window, int x, int y, int outerWidth, int outerHeight) {
    if (!window)
        return;
    int top, left, bottom, right;
    Borders(window, top, left, bottom, right);
    window->clientWidth = outerWidth - left - right;
    window->clientHeight = outerHeight - top - bottom;
    ScaledSize(window, window->clientWidth, window->clientHeight, window->windowedWidth,
               window->windowedHeight);
    if (IsFullScreen(window))
        return;  // the desktop-sized window stays as it is
    if (OpensScaled()) {
        PlaceScaledWindow(window);
        return;
    }
    SDL_SetWindowSize(window->sdl, window->clientWidth, window->clientHeight);
    SDL_SetWindowPosition(window->sdl, x + left, y + top);
}

void SetWindowedSize(WindowHandle window, int width, int height) {
    if (!window)
        return;
    SDL_Rect area = UsableArea();
    window->windowedWidth = std::clamp(width, 1, std::max(1, area.w));
    window->windowedHeight = std::clamp(height, 1, std::max(1, area.h));
    if (IsFullScreen(window))
        return;
    SDL_SetWindowSize(window->sdl, window->windowedWidth, window->windowedHeight);
    SDL_SetWindowPosition(window->sdl, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

void ToggleFullScreen(WindowHandle window) {
    if (!window)
        return;
    bool full = !IsFullScreen(window);
    // The size the player gave the window comes back with it.
    if (full)
        SDL_GetWindowSize(window->sdl, &window->windowedWidth, &window->windowedHeight);
    SDL_SetWindowFullscreen(window->sdl, full ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    window->spoiled = true;
    SDL_SetWindowBordered(window->sdl, full ? SDL_FALSE : SDL_TRUE);
    if (!full) {
        SDL_SetWindowSize(window->sdl, window->windowedWidth, window->windowedHeight);
        SDL_SetWindowPosition(window->sdl, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
}

bool IsFullScreen(WindowHandle window) {
    return window && (SDL_GetWindowFlags(window->sdl) & SDL_WINDOW_FULLSCREEN_DESKTOP) ==
                         SDL_WINDOW_FULLSCREEN_DESKTOP;
}

WindowProcedure NativeWindowProcedure(WindowHandle window) {
    return window ? window->procedure : nullptr;
}

void* NativeWindowSdl(WindowHandle window) {
    return window ? window->sdl : nullptr;
}

void MarkNativeWindowSpoiled(WindowHandle window) {
    if (window)
        window->spoiled = true;
}

bool TakeNativeWindowSpoiled(WindowHandle window) {
    if (!window)
        return false;
    bool spoiled = window->spoiled;
    window->spoiled = false;
    return spoiled;
}

bool PeekNativeMessage(Message& message) {
    if (!video.posted.empty()) {
        message = video.posted.front();
        video.posted.pop_front();
        return true;
    }
    if (!video.initialised)
        return false;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (Translate(event, message))
            return true;
    }
    return NextControllerMove(message);
}

void PostQuitMessage(int exitCode) {
    video.posted.push_back({MessageQuit, static_cast<std::uintptr_t>(exitCode), 0});
}

bool IsKeyDown(int virtualKey) {
    if (!video.initialised)
        return false;
    const Uint8* keys = SDL_GetKeyboardState(nullptr);
    switch (virtualKey) {
        case VirtualKeyEscape:
            // Both are read: a press that came and went within one pass still ends the game.
            return TakeEscapePress() || (keys[SDL_SCANCODE_ESCAPE] != 0);
        default:
            return false;
    }
}

void CaptureMouse(WindowHandle window) {
    if (window && video.initialised)
        SDL_CaptureMouse(SDL_TRUE);
}

void ReleaseMouseCapture() {
    if (video.initialised)
        SDL_CaptureMouse(SDL_FALSE);
}

int ChangeCursorCount(int delta) {
    video.cursorCount += delta;
    if (video.initialised)
        SDL_ShowCursor(video.cursorCount >= 0 ? SDL_ENABLE : SDL_DISABLE);
    return video.cursorCount;
}

bool PointerIsTouch() {
    // SDL hands touches on as mouse events: on the desktop the drawn pointer follows both.
    return false;
}

void CloseInputMethod(WindowHandle) {
    if (video.initialised)
        SDL_StopTextInput();
}
