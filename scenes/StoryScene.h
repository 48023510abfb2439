#pragma once
// The prologue over a still background, with the title music still playing. Its end stops the
// music, sets up the match (both sides at 16000 points, stage 1) and starts it.

#include "anim/AnimPlayer.h"
#include "app/Scene.h"

class StoryScene : public Scene {
  public:
    int Load(App& app) override;
    int Update(App& app) override;
    int Draw(App& app) override;

    AnimPlayer story;
};
