#pragma once
// The ending of a won match: a fade-in from white on a first picture, a click, a cross-fade to a
// second picture, a click, the clear music and the epilogue over it from its frame 60, a
// fade-out to white, then the closing notice.

#include <cstdint>

#include "anim/AnimPlayer.h"
#include "anim/Fade.h"
#include "app/Scene.h"

// The steps of the ending, in order.
namespace EndingState {
enum : std::int32_t { FadingIn, FirstPicture, CrossFade, SecondPicture, Epilogue, FadingOut };
}

class EndingScene : public Scene {
  public:
    int Load(App& app) override;
    int Update(App& app) override;
    int Draw(App& app) override;

    Fade fade;
    AnimPlayer epilogue;
    std::int32_t state = EndingState::FadingIn;
    std::int32_t counter = 0;  // frames of the cross-fade, 0..30
};
