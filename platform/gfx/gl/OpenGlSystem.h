#pragma once
// The OpenGL 3.3 core back end of the graphics device, drawn into a back-buffer sized
// framebuffer object and presented scaled into the window. Functions come through libepoxy;
// the context belongs to the SDL window behind the device window.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/gfx/GraphicsDevice.h"

std::unique_ptr<GraphicsSystem> CreateOpenGlSystem();
// The same device on an OpenGL ES 3.0 context, the dialect of the browser's WebGL 2 (tests run
// the pixel tests on both).
std::unique_ptr<GraphicsSystem> CreateOpenGlEsSystem();

// The back buffer of an OpenGL device as 0xAARRGGBB words, rows from the top (for tests and
// screenshots); false for a device of another back end.
bool ReadOpenGlBackBuffer(GraphicsDevice& device, std::vector<std::uint32_t>& argb, int& width,
                          int& height);

// What presenting an OpenGL device's back buffer into a drawable of the given size shows
// (1:1, or letterboxed), as 0xAARRGGBB words, rows from the top; nothing is swapped.
bool ReadOpenGlPresentation(GraphicsDevice& device, int drawableWidth, int drawableHeight,
                            std::vector<std::uint32_t>& argb);

// How many frames an OpenGL device has handed to its window (an unchanged frame is not); 0 for
// a device of another back end.
std::uint64_t OpenGlPresents(GraphicsDevice& device);

// Waits until an OpenGL device has finished every frame handed to it (benchmarks time the
// drawing, not just its submission); nothing for a device of another back end.
void FinishOpenGl(GraphicsDevice& device);
