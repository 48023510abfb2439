#pragma once
// The first scene. For now it only keeps the program running until the animation player lands.

#include "app/Scene.h"

class LogoScene : public Scene {
  public:
    int Load(App& app) override;
    int Update(App& app) override;
    int Draw(App& app) override;
};
