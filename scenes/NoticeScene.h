#pragma once
// The closing notice: a picture faded in from white, the notice sound once, a click, a fade-out
// to white, and the end of the program.

#include <cstdint>

#include "anim/Fade.h"
#include "app/Scene.h"

namespace NoticeState {
enum : std::int32_t { FadingIn, Waiting, FadingOut };
}

class NoticeScene : public Scene {
  public:
    int Load(App& app) override;
    int Update(App& app) override;
    int Draw(App& app) override;

    Fade fade;
    std::int32_t state = NoticeState::FadingIn;
};
