#pragma once
// The App's button list: each button is drawn as its sprite region through the Renderer that
// the button carries as its context.

#include "app/InputState.h"

class AppInputState : public InputState {
  public:
    int DrawButton(int x, int y, int width, int height, int sprite, void* context) override;
};
