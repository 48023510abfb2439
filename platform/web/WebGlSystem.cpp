// The OpenGL device in the browser: a WebGL 2 context (OpenGL ES 3.0) on the page's canvas.
// The canvas's drawing buffer follows its size on the page (in device pixels), so the back
// buffer is presented letterboxed into it with the same rule as desktop full screen; the
// browser shows each frame when the main loop yields.

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cmath>

#include "platform/NonCopyable.h"
#include "platform/gfx/gl/GlApi.h"
#include "platform/gfx/gl/GlDevice.h"
#include "platform/gfx/gl/GlSurface.h"
#include "platform/gfx/gl/OpenGlSystem.h"

namespace {

constexpr const char* Canvas = "#canvas";

// Tells the page a frame was handed over (its first-frame time and frame stamps).
EM_JS(void, PagePresented, (), {
    if (Module.onPresent)
        Module.onPresent();
});

class CanvasSurface : public GlSurface, NonCopyable {
  public:
    explicit CanvasSurface(EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context) : context(context) {}
    ~CanvasSurface() override { emscripten_webgl_destroy_context(context); }

    bool MakeCurrent() override {
        return emscripten_webgl_make_context_current(context) == EMSCRIPTEN_RESULT_SUCCESS;
    }
    void DrawableSize(int& width, int& height) override {
        double cssWidth = 0, cssHeight = 0;
        emscripten_get_element_css_size(Canvas, &cssWidth, &cssHeight);
        double ratio = emscripten_get_device_pixel_ratio();
        int wanted[2] = {static_cast<int>(std::lround(cssWidth * ratio)),
                         static_cast<int>(std::lround(cssHeight * ratio))};
        emscripten_get_canvas_element_size(Canvas, &width, &height);
        if (wanted[0] > 0 && wanted[1] > 0 && (wanted[0] != width || wanted[1] != height)) {
            emscripten_set_canvas_element_size(Canvas, wanted[0], wanted[1]);
            width = wanted[0];
            height = wanted[1];
        }
    }
    void Swap() override { PagePresented(); }  // the browser presents when the loop yields
    void SetSwapInterval(int) override {}      // and paces with the display itself
    // The page keeps showing the canvas's last frame; a resize of it is seen by its size.
    bool TakeSpoiled() override { return false; }

  private:
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context;
};

class WebGlSystem : public GraphicsSystem {
  public:
    DeviceResult GetDeviceCaps(DeviceCaps& caps) override {
        caps.caps = 0;
        caps.devCaps = CapsHardwareTransformAndLight;
        return DeviceOk;
    }

    DeviceResult GetAdapterDisplayMode(DisplayMode& mode) override {
        mode.width = 800;
        mode.height = 600;
        mode.refreshRate = 0;
        mode.format = FormatX8R8G8B8;
        return DeviceOk;
    }

    DeviceResult CreateDevice(WindowHandle focusWindow, std::uint32_t, PresentParameters& params,
                              std::unique_ptr<GraphicsDevice>& device) override {
        if (!params.deviceWindow && !focusWindow)
            return DeviceFailed;
        EmscriptenWebGLContextAttributes attributes;
        emscripten_webgl_init_context_attributes(&attributes);
        attributes.majorVersion = 2;
        attributes.minorVersion = 0;
        // The device draws into its own back buffer; the canvas only receives finished frames.
        attributes.alpha = EM_FALSE;
        attributes.depth = EM_FALSE;
        attributes.stencil = EM_FALSE;
        attributes.antialias = EM_FALSE;
        attributes.preserveDrawingBuffer = EM_FALSE;
        // The device needs nothing beyond WebGL 2 itself; turning on every extension the
        // browser offers cost the first frame some 140 ms in the graphics process.
        attributes.enableExtensionsByDefault = EM_FALSE;
        EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context =
            emscripten_webgl_create_context(Canvas, &attributes);
        if (context <= 0)
            return DeviceFailed;
        auto surface = std::make_unique<CanvasSurface>(context);
        if (!surface->MakeCurrent())
            return DeviceFailed;
        auto made = std::make_unique<GlDevice>(std::move(surface));
        if (!made->Initialise(params))
            return DeviceFailed;
        device = std::move(made);
        return DeviceOk;
    }
};

}  // namespace

std::unique_ptr<GraphicsSystem> CreateOpenGlSystem() {
    return std::make_unique<WebGlSystem>();
}
