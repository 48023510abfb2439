/*
 * Opens an OpenGL context on an existing SDL window and builds a graphics device on it. The
 * factories at the end only choose between desktop GL and OpenGL ES; that one flag later decides
 * both which context CreateDevice asks for and which it accepts. CreateDevice hands the finished
 * context to a surface, and the surface to the device, so destroying the device also deletes the
 * context. The window itself is borrowed and is not destroyed here.
 */
#include "platform/gfx/gl/OpenGlSystem.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include "platform/NativeWindow.h"
#include "platform/NonCopyable.h"
#include "platform/WindowBackground.h"
#include "platform/gfx/gl/GlDevice.h"
#include "platform/gfx/gl/GlSurface.h"

namespace {

class SdlGlSurface : public GlSurface, NonCopyable {
  public:
    SdlGlSurface(WindowHandle handle, SDL_Window* window, SDL_GLContext context)
        : handle(handle), window(window), context(context) {}
    ~SdlGlSurface() override {
        SDL_GL_DeleteContext(context);
        // The last frame goes with the device (a window already gone has nothing to fill).
        if (drawable)
            FillWithBackground(window);
    }

    bool MakeCurrent() override {
        // A failure here also makes the destructor leave the window alone. The flag starts true
        // because CreateDevice has already made the context current once.
        drawable = SDL_GL_MakeCurrent(window, context) == 0;
        return drawable;
    }
    void DrawableSize(int& width, int& height) override {
        SDL_GL_GetDrawableSize(window, &width, &height);
    }
    void Swap() override { SDL_GL_SwapWindow(window); }
    void SetSwapInterval(int interval) override { SDL_GL_SetSwapInterval(interval); }
    bool TakeSpoiled() override { return TakeNativeWindowSpoiled(handle); }

  private:
    WindowHandle handle;
    SDL_Window* window;
    SDL_GLContext context;
    bool drawable = true;  // as the last MakeCurrent found it
};

class OpenGlSystem : public GraphicsSystem {
  public:
    // `es`: an OpenGL ES 3.0 context (the browser's dialect) instead of desktop 3.3 core.
    explicit OpenGlSystem(bool es) : es(es) {}

    DeviceResult GetDeviceCaps(DeviceCaps& caps) override {
        // Vertices are always transformed on the GPU; the scan line cannot be read.
        caps.caps = 0;
        caps.devCaps = CapsHardwareTransformAndLight;
        return DeviceOk;
    }

    DeviceResult GetAdapterDisplayMode(DisplayMode& mode) override {
        SDL_DisplayMode desktop{};
        // Display 0 is asked, whichever display the window is on.
        if (SDL_GetDesktopDisplayMode(0, &desktop) != 0)
            return DeviceFailed;
        // Headless drivers may report no size: the back buffer's own size stands in.
        mode.width = desktop.w > 0 ? static_cast<std::uint32_t>(desktop.w) : 800;
        mode.height = desktop.h > 0 ? static_cast<std::uint32_t>(desktop.h) : 600;
        mode.refreshRate =
            desktop.refresh_rate > 0 ? static_cast<std::uint32_t>(desktop.refresh_rate) : 0;
        // Only a 16-bit desktop counts as R5G6B5; a 15-, 24- or 32-bit one is reported as
        // X8R8G8B8.
        mode.format = SDL_BITSPERPIXEL(desktop.format) == 16 ? FormatR5G6B5 : FormatX8R8G8B8;
        return DeviceOk;
    }

    DeviceResult CreateDevice(WindowHandle focusWindow, std::uint32_t, PresentParameters& params,
                              std::unique_ptr<GraphicsDevice>& device) override {
        // The device window wins over the focus window; with both null, the call fails below.
        WindowHandle handle = params.deviceWindow ? params.deviceWindow : focusWindow;
        auto* window = static_cast<SDL_Window*>(handle ? NativeWindowSdl(handle) : nullptr);
        if (!window || !(SDL_GetWindowFlags(window) & SDL_WINDOW_OPENGL))
            return DeviceFailed;
        // SDL reads these attributes when it creates the context, so they must be set before that
        // call.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                            es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        // The window's own framebuffer only receives finished frames.
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
        SDL_GLContext context = SDL_GL_CreateContext(window);
        if (!context)
            return DeviceFailed;
        // The order matters: epoxy's version queries need a current context. Until the surface
        // takes it over, the context must be deleted by hand.
        if (SDL_GL_MakeCurrent(window, context) != 0 || !SpeaksWantedDialect()) {
            SDL_GL_DeleteContext(context);
            return DeviceFailed;
        }
        auto made =
            std::make_unique<GlDevice>(std::make_unique<SdlGlSurface>(handle, window, context));
        // On failure, dropping `made` deletes the context through its surface, and the caller's
        // `device` stays unchanged.
        if (!made->Initialise(params))
            return DeviceFailed;
        device = std::move(made);
        return DeviceOk;
    }

  private:
    // The current context is of the dialect and version asked for.
    bool SpeaksWantedDialect() const {
        // epoxy gives ten times the major version plus the minor, so 3.3 reads as 33. Newer
        // versions of the right dialect pass too.
        return es ? !epoxy_is_desktop_gl() && epoxy_gl_version() >= 30
                  : epoxy_is_desktop_gl() && epoxy_gl_version() >= 33;
    }

    bool es;
};

}  // namespace

std::unique_ptr<GraphicsSystem> CreateOpenGlSystem() {
    return std::make_unique<OpenGlSystem>(false);
}

// Whether ES 3.0 is available only shows in CreateDevice, as no context is made here.
std::unique_ptr<GraphicsSystem> CreateOpenGlEsSystem() {
    return std::make_unique<OpenGlSystem>(true);
}
