#pragma once
// The title: the title music, a background scrolling diagonally as a plane in perspective, and
// the intro animation over it. Its end switches the mouse cursor on and starts the story.

#include <cstdint>

#include "anim/AnimPlayer.h"
#include "app/Scene.h"

class TitleScene : public Scene {
  public:
    int Load(App& app) override;
    int Update(App& app) override;
    int Draw(App& app) override;

    // 0..159: the background picture repeats every 160 pixels, so the wrap is seamless.
    std::int32_t scroll = 0;
    AnimPlayer intro;
};
