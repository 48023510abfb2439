#pragma once
// A headless window for the OpenGL back end: with no display, SDL's offscreen driver gives a
// 3.3 core context through EGL on Mesa's software renderer. One window per test program; each
// test makes its own device (or Renderer) on it.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "graphics/Vertices.h"
#include "platform/NativeWindow.h"
#include "platform/gfx/GraphicsDevice.h"
#include "platform/gfx/gl/OpenGlSystem.h"
#include "tests/driver/HeadlessWindow.h"

class GlWindowTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { window = OpenHeadlessWindow("gfx tests"); }
    static void TearDownTestSuite() {
        ShutdownVideo();
        window = nullptr;
    }

    // Reads the whole back buffer of `device`.
    void ReadBack(GraphicsDevice& device) {
        ASSERT_TRUE(ReadOpenGlBackBuffer(device, pixels, width, height));
    }
    std::uint32_t Pixel(int x, int y) const {
        return pixels[static_cast<std::size_t>(y) * width + x] & 0xFFFFFFu;
    }

    static inline WindowHandle window = nullptr;
    std::vector<std::uint32_t> pixels;
    int width = 0, height = 0;
};

// Each channel of two 0xRRGGBB colours within `tolerance`.
inline ::testing::AssertionResult ColourNear(std::uint32_t got, std::uint32_t want, int tolerance) {
    for (int shift = 0; shift < 24; shift += 8) {
        int difference =
            static_cast<int>(got >> shift & 0xFF) - static_cast<int>(want >> shift & 0xFF);
        if (std::abs(difference) > tolerance)
            return ::testing::AssertionFailure()
                   << std::hex << "0x" << got << " is not near 0x" << want;
    }
    return ::testing::AssertionSuccess();
}
