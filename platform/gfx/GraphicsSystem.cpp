/*
 * Keeps one replaceable factory pointer; creation calls it, or yields null while unset.
 */
#include "platform/gfx/GraphicsDevice.h"

namespace {
GraphicsSystemFactory factory = nullptr;
}

void SetGraphicsSystemFactory(GraphicsSystemFactory newFactory) {
    factory = newFactory;
}

std::unique_ptr<GraphicsSystem> CreateGraphicsSystem() {
    return factory ? factory() : nullptr;
}
