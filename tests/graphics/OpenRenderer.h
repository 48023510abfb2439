#pragma once
// Opening a Renderer in tests and benchmarks as the App opens it.

#include <memory>

#include "graphics/Renderer.h"

// A Renderer on the given back end, opened for an 800 x 600 window (none for the recording back
// end) with an 800 x 600 screen, as the App opens it; null when it cannot open.
inline std::unique_ptr<Renderer> OpenRenderer(GraphicsSystemFactory graphicsSystem,
                                              WindowHandle window) {
    auto renderer = std::make_unique<Renderer>();
    renderer->UseGraphicsSystem(graphicsSystem);
    renderer->SetDisplayMode(0, 800, 600, 32, 0);
    if (renderer->OpenDevice(window) != 1)
        return nullptr;
    renderer->SetScreenSize(800, 600);
    return renderer;
}
