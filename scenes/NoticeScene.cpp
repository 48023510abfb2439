/*
 * Shows the notice picture under a fade, and Update moves from fading in through waiting to fading
 * out. Load must run first, since it defines the region and starts the fade that Update steps and
 * Draw paints.
 */
#include "scenes/NoticeScene.h"

#include "scenes/SceneFiles.h"

namespace {
constexpr int NoticeSlot = 0, NoticeRegion = 0;
constexpr int SoundSlot = 1;
}  // namespace

int NoticeScene::Load(App& app) {
    if (!LoadScreenPicture(*this, app.renderer, NoticeSlot, NoticeRegion, "MST\\N_SCREEN.mst"))
        return 0;
    fade.Start(FadeMode::FromColour, 1);
    // Without a sound device or the file the notice is silent. The sound is not stopped here:
    // the App's shutdown releases it.
    app.sound.LoadSlot(SoundSlot, "SYSTEM\\N_NOTICE.WAV", 0, 1);
    state = NoticeState::FadingIn;
    return 1;
}

int NoticeScene::Update(App& app) {
    switch (state) {
        case NoticeState::FadingIn:
            if (!fade.Step(0)) {
                // Leaving FadingIn in the same step is what keeps the sound from playing again.
                // Clicks count only from the next update on, as FadingIn never looks at the mouse.
                app.sound.Play(SoundSlot, 0);
                state = NoticeState::Waiting;
            }
            return 0;
        case NoticeState::Waiting:
            if (app.mouse.left == MouseButtonState::Pressed) {
                fade.Start(FadeMode::ToColour, 1);
                state = NoticeState::FadingOut;
            }
            return 0;
        case NoticeState::FadingOut:
            // Step returns nonzero while the fade runs; -1 follows once it is over, with no next
            // scene set.
            return fade.Step(0) ? 0 : -1;
        default:
            return 0;
    }
}

int NoticeScene::Draw(App& app) {
    app.renderer.DrawRegion(NoticeRegion, 0, 0, 0, 1, 1);
    fade.Draw(app.renderer.Device());
    return 1;
}
