// What tests and benchmarks read of an OpenGL device, on either dialect.

#include "platform/gfx/gl/GlApi.h"
#include "platform/gfx/gl/GlDevice.h"
#include "platform/gfx/gl/OpenGlSystem.h"

// For a device of another kind the cast gives null, and the result is false with the outputs
// untouched.
bool ReadOpenGlBackBuffer(GraphicsDevice& device, std::vector<std::uint32_t>& argb, int& width,
                          int& height) {
    auto* glDevice = dynamic_cast<GlDevice*>(&device);
    return glDevice && glDevice->ReadBack(argb, width, height);
}

bool ReadOpenGlPresentation(GraphicsDevice& device, int drawableWidth, int drawableHeight,
                            std::vector<std::uint32_t>& argb) {
    auto* glDevice = dynamic_cast<GlDevice*>(&device);
    return glDevice && glDevice->ReadPresentation(drawableWidth, drawableHeight, argb);
}

// A result of 0 can also mean that the device is not an OpenGL one.
std::uint64_t OpenGlPresents(GraphicsDevice& device) {
    auto* glDevice = dynamic_cast<GlDevice*>(&device);
    return glDevice ? glDevice->Presents() : 0;
}

// Blocks until GL has completed every command issued so far, so a time taken afterwards includes
// the drawing itself.
void FinishOpenGl(GraphicsDevice& device) {
    if (dynamic_cast<GlDevice*>(&device))
        glFinish();
}
