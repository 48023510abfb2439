#pragma once
// The OpenGL 3.3 core back end of the graphics device, drawn into an 800 x 600 (back-buffer
// sized) framebuffer object and presented scaled into the window.

#include <memory>

#include "platform/gfx/GraphicsDevice.h"

std::unique_ptr<GraphicsSystem> CreateOpenGlSystem();
