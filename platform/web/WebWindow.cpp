// The program's window in the browser: the page's canvas (#canvas in tilegame.html), filling
// the browser window; the back buffer is letterboxed into it as in desktop full screen, and
// mouse positions are mapped back to 800 x 600. Input comes from html5.h callbacks, queued as
// the Windows message numbers the game's handlers expect.
// Does: mouse buttons and moves (followed outside the canvas while a button is held), touch as
// the left button (one finger plays: a tap is a press and a release where it lands, a finger
// that moves drags), Escape, full screen of the page on Alt+Enter, the cursor count (the canvas
// hides the cursor), whether the pointer is a finger (nothing to draw where it was lifted).
// Does not: window styles, icons or positions (the page has none), keyboard messages, a right
// button by touch (a tap on the wall draws, as a left click does).

#include <emscripten.h>
#include <emscripten/html5.h>

#include <deque>
#include <string_view>

#include "platform/DisplaySettings.h"
#include "platform/Letterbox.h"
#include "platform/NativeWindow.h"

struct NativeWindow {
    WindowProcedure procedure = nullptr;
    int clientWidth = 0;
    int clientHeight = 0;
};

namespace {

constexpr const char* Canvas = "#canvas";
// Mouse events this soon after a touch are the browser's imitation of it.
constexpr double TouchEchoMilliseconds = 1000;

struct PageState {
    bool initialised = false;
    int cursorCount = 0;
    bool escapeDown = false;
    // A press not yet seen by the loop: a quick tap between two passes still counts.
    bool escapePressed = false;
    int buttonsDown = 0;  // bit per button held: while any is, the mouse is followed everywhere
    bool captured = false;
    // The finger that plays, or -1: a second finger while it is down does nothing.
    long touchId = -1;
    // When the last touch event came (ms): the browser may follow a touch with mouse events of
    // its own at the same place, which must not press a second time.
    double lastTouch = -1e9;
    bool pointerIsTouch = false;
    std::deque<Message> queue;
    NativeWindow* window = nullptr;
};
PageState page;

EM_JS(void, CanvasRect, (double* rect), {
    var canvas = document.getElementById('canvas');
    var box = canvas ? canvas.getBoundingClientRect() : {left : 0, top : 0, width : 0, height : 0};
    HEAPF64[rect >> 3] = box.left;
    HEAPF64[(rect >> 3) + 1] = box.top;
    HEAPF64[(rect >> 3) + 2] = box.width;
    HEAPF64[(rect >> 3) + 3] = box.height;
});

EM_JS(void, SetCanvasCursor, (int visible), {
    var canvas = document.getElementById('canvas');
    if (canvas)
        canvas.style.cursor = visible ? 'default' : 'none';
});

// Page coordinates to back-buffer pixels, through the same letterbox the device presents; a
// captured mouse reports where it really is, also beyond the picture.
void ToClient(double clientX, double clientY, int& x, int& y) {
    double rect[4] = {};
    CanvasRect(rect);
    int clientWidth = page.window ? page.window->clientWidth : 800;
    int clientHeight = page.window ? page.window->clientHeight : 600;
    if (rect[2] <= 0 || rect[3] <= 0) {
        x = static_cast<int>(clientX);
        y = static_cast<int>(clientY);
        return;
    }
    int drawableWidth = 0, drawableHeight = 0;
    emscripten_get_canvas_element_size(Canvas, &drawableWidth, &drawableHeight);
    double px = (clientX - rect[0]) * drawableWidth / rect[2];
    double py = (clientY - rect[1]) * drawableHeight / rect[3];
    ScreenRect picture = PictureRect(drawableWidth, drawableHeight, clientWidth, clientHeight,
                                     CurrentDisplaySettings().sharp);
    DrawableToBackBuffer(picture, drawableWidth, drawableHeight, clientWidth, clientHeight, px, py,
                         x, y);
}

void ToClient(const EmscriptenMouseEvent& event, int& x, int& y) {
    ToClient(static_cast<double>(event.clientX), static_cast<double>(event.clientY), x, y);
}

bool InsideCanvas(const EmscriptenMouseEvent& event) {
    double rect[4] = {};
    CanvasRect(rect);
    return event.clientX >= rect[0] && event.clientY >= rect[1] &&
           event.clientX < rect[0] + rect[2] && event.clientY < rect[1] + rect[3];
}

bool EchoOfTouch() {
    return emscripten_get_now() - page.lastTouch < TouchEchoMilliseconds;
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* event, void*) {
    if (EchoOfTouch() || (event->button != 0 && event->button != 2))
        return EM_FALSE;
    bool left = event->button == 0;
    int bit = left ? 1 : 2;
    std::uint32_t number = 0;
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) {
        if (!InsideCanvas(*event))
            return EM_FALSE;
        page.buttonsDown |= bit;
        number = left ? MessageLeftButtonDown : MessageRightButtonDown;
    } else if (type == EMSCRIPTEN_EVENT_MOUSEUP) {
        if (!(page.buttonsDown & bit))
            return EM_FALSE;
        page.buttonsDown &= ~bit;
        number = left ? MessageLeftButtonUp : MessageRightButtonUp;
    } else {
        return EM_FALSE;
    }
    int x = 0, y = 0;
    ToClient(*event, x, y);
    page.queue.push_back({number, 0, PackPoint(x, y)});
    return EM_TRUE;
}

EM_BOOL OnMove(int, const EmscriptenMouseEvent* event, void*) {
    if (EchoOfTouch() || (!page.captured && !InsideCanvas(*event)))
        return EM_FALSE;
    page.pointerIsTouch = false;
    int x = 0, y = 0;
    ToClient(*event, x, y);
    page.queue.push_back({MessageMouseMove, 0, PackPoint(x, y)});
    return EM_FALSE;
}

void QueueTouch(std::uint32_t number, const EmscriptenTouchPoint& point) {
    int x = 0, y = 0;
    ToClient(static_cast<double>(point.clientX), static_cast<double>(point.clientY), x, y);
    page.queue.push_back({number, 0, PackPoint(x, y)});
}

const EmscriptenTouchPoint* ChangedTouch(const EmscriptenTouchEvent& event, long id) {
    for (int i = 0; i < event.numTouches; ++i) {
        const EmscriptenTouchPoint& point = event.touches[i];
        if (point.isChanged && (id < 0 || point.identifier == id))
            return &point;
    }
    return nullptr;
}

// The finger as the left button: it arrives (a move, as a mouse would come there), presses,
// drags and lifts. Every touch on the canvas is kept from the browser: no scrolling, zooming,
// long-press menu or mouse events of its own.
EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* event, void*) {
    page.lastTouch = emscripten_get_now();
    page.pointerIsTouch = true;
    if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
        const EmscriptenTouchPoint* point = page.touchId < 0 ? ChangedTouch(*event, -1) : nullptr;
        if (point) {
            page.touchId = point->identifier;
            QueueTouch(MessageMouseMove, *point);
            QueueTouch(MessageLeftButtonDown, *point);
        }
        return EM_TRUE;
    }
    const EmscriptenTouchPoint* point =
        page.touchId >= 0 ? ChangedTouch(*event, page.touchId) : nullptr;
    if (!point)
        return EM_TRUE;
    if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
        QueueTouch(MessageMouseMove, *point);
    } else {
        // Lifted, or taken away by the browser: the button comes up where the finger was.
        QueueTouch(MessageLeftButtonUp, *point);
        page.touchId = -1;
    }
    return EM_TRUE;
}

EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* event, void*) {
    bool down = type == EMSCRIPTEN_EVENT_KEYDOWN;
    if (std::string_view(event->key) == "Escape") {
        page.escapeDown = down;
        if (down)
            page.escapePressed = true;
        return EM_TRUE;
    }
    if (down && event->altKey && std::string_view(event->key) == "Enter" && !event->repeat) {
        if (page.window)
            ToggleFullScreen(page.window);
        return EM_TRUE;
    }
    return EM_FALSE;
}

// Follows the mouse and keys on the whole page, or stops.
void ListenToPage(bool on) {
    const char* target = EMSCRIPTEN_EVENT_TARGET_WINDOW;
    emscripten_set_mousedown_callback(target, nullptr, EM_TRUE, on ? OnMouse : nullptr);
    emscripten_set_mouseup_callback(target, nullptr, EM_TRUE, on ? OnMouse : nullptr);
    emscripten_set_mousemove_callback(target, nullptr, EM_TRUE, on ? OnMove : nullptr);
    emscripten_set_keydown_callback(target, nullptr, EM_TRUE, on ? OnKey : nullptr);
    emscripten_set_keyup_callback(target, nullptr, EM_TRUE, on ? OnKey : nullptr);
    // Touches go to the element they began on, so the canvas hears every move and lift of a
    // finger that began on it; listeners on the window could not keep the browser's gestures.
    emscripten_set_touchstart_callback(Canvas, nullptr, EM_TRUE, on ? OnTouch : nullptr);
    emscripten_set_touchmove_callback(Canvas, nullptr, EM_TRUE, on ? OnTouch : nullptr);
    emscripten_set_touchend_callback(Canvas, nullptr, EM_TRUE, on ? OnTouch : nullptr);
    emscripten_set_touchcancel_callback(Canvas, nullptr, EM_TRUE, on ? OnTouch : nullptr);
}

}  // namespace

bool InitVideo() {
    if (page.initialised)
        return true;
    ListenToPage(true);
    page.initialised = true;
    return true;
}

void ShutdownVideo() {
    if (!page.initialised)
        return;
    ListenToPage(false);
    delete page.window;
    page.window = nullptr;
    page.queue.clear();
    page.initialised = false;
}

bool CanShowDialogs() {
    return page.initialised;
}

int DesktopColorDepth() {
    return 32;
}

void ScreenSize(int& width, int& height) {
    // The canvas is the screen: the window is centred on it, which leaves it at (0, 0).
    width = 800;
    height = 600;
}

WindowHandle CreateNativeWindow(const char*, std::uint32_t, int, int, int width, int height,
                                WindowProcedure procedure) {
    if (!page.initialised || page.window)
        return nullptr;
    auto* window = new NativeWindow;
    window->procedure = procedure;
    window->clientWidth = width;
    window->clientHeight = height;
    page.window = window;
    return window;
}

void SetNativeWindowStyle(WindowHandle, std::uint32_t) {}

void ShowNativeWindow(WindowHandle, bool) {}

void SetNativeWindowIcon(WindowHandle, int, int, const std::uint32_t*) {}

void GetNativeWindowSizes(WindowHandle window, int& outerWidth, int& outerHeight, int& clientWidth,
                          int& clientHeight) {
    outerWidth = outerHeight = clientWidth = clientHeight = 0;
    if (!window)
        return;
    outerWidth = clientWidth = window->clientWidth;
    outerHeight = clientHeight = window->clientHeight;
}

void MoveNativeWindow(WindowHandle window, int, int, int outerWidth, int outerHeight) {
    if (!window)
        return;
    window->clientWidth = outerWidth;
    window->clientHeight = outerHeight;
}

// The page decides what goes full screen (the whole page, so that its controls stay at hand);
// false when it has no say, and the canvas alone goes.
EM_JS(int, TogglePageFullScreen, (), {
    var screen = window.tilegameScreen;
    if (!screen || !screen.toggleFullScreen)
        return 0;
    screen.toggleFullScreen();
    return 1;
});

void ToggleFullScreen(WindowHandle window) {
    if (!window || TogglePageFullScreen())
        return;
    EmscriptenFullscreenChangeEvent state{};
    if (emscripten_get_fullscreen_status(&state) == EMSCRIPTEN_RESULT_SUCCESS && state.isFullscreen)
        emscripten_exit_fullscreen();
    else
        emscripten_request_fullscreen(Canvas, EM_TRUE);
}

bool IsFullScreen(WindowHandle window) {
    // The canvas always fills the page and letterboxes the picture.
    return window != nullptr;
}

WindowProcedure NativeWindowProcedure(WindowHandle window) {
    return window ? window->procedure : nullptr;
}

void* NativeWindowSdl(WindowHandle) {
    return nullptr;
}

bool PeekNativeMessage(Message& message) {
    if (page.queue.empty())
        return false;
    message = page.queue.front();
    page.queue.pop_front();
    return true;
}

void PostQuitMessage(int exitCode) {
    page.queue.push_back({MessageQuit, static_cast<std::uintptr_t>(exitCode), 0});
}

bool IsKeyDown(int virtualKey) {
    if (virtualKey != VirtualKeyEscape)
        return false;
    bool down = page.escapeDown || page.escapePressed;
    page.escapePressed = false;
    return down;
}

void CaptureMouse(WindowHandle window) {
    if (window)
        page.captured = true;
}

void ReleaseMouseCapture() {
    page.captured = false;
}

int ChangeCursorCount(int delta) {
    page.cursorCount += delta;
    SetCanvasCursor(page.cursorCount >= 0 ? 1 : 0);
    return page.cursorCount;
}

bool PointerIsTouch() {
    return page.pointerIsTouch;
}

void CloseInputMethod(WindowHandle) {}
