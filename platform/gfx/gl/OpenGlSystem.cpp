// Placeholder until the OpenGL back end lands: no object can be made.
#include "platform/gfx/gl/OpenGlSystem.h"

std::unique_ptr<GraphicsSystem> CreateOpenGlSystem() {
    return nullptr;
}
