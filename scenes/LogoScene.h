#pragma once
// The first scene: the logo animation played once, frame by frame, centred on the screen, then
// the title. It takes no input.

#include <cstdint>

#include "anim/AnimData.h"
#include "app/Scene.h"

class LogoScene : public Scene {
  public:
    int Load(App& app) override;
    int Update(App& app) override;
    int Draw(App& app) override;
    int Release(App& app) override;

    // A bare animation with a frame counter of its own: frames 0 to frameCount inclusive.
    AnimData anim;
    std::int32_t nextFrame = 0;
};
