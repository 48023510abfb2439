/*
 * Draws a button as its sprite region at the button's corner; the context must be a Renderer,
 * because the cast is unchecked.
 */
#include "app/AppInputState.h"

#include "graphics/Renderer.h"

int AppInputState::DrawButton(int x, int y, int, int, int sprite, void* context) {
    static_cast<Renderer*>(context)->DrawRegion(sprite, static_cast<float>(x),
                                                static_cast<float>(y), 0.0f, 1, 1);
    return 1;
}
