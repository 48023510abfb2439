#include "scenes/EndingScene.h"

#include <cstdio>
#include <new>

#include "scenes/NoticeScene.h"
#include "scenes/SceneFiles.h"

namespace {
constexpr int FirstSlot = 0, FirstRegion = 0;
constexpr int SecondSlot = 2, SecondRegion = 2;
constexpr int MusicSlot = 0;
constexpr std::int32_t CrossFadeFrames = 30;
constexpr std::int32_t EpilogueFirstFrame = 60;
constexpr float CrossFadeStep = 0.033333335f;  // 1/30 in single precision

bool Clicked(const App& app) {
    return app.mouse.left == MouseButtonState::Pressed;
}
}  // namespace

int EndingScene::Load(App& app) {
    Renderer& renderer = app.renderer;
    app.stage = 1;
    char name[64];
    std::snprintf(name, sizeof name, "MST\\C_%02d.mst", 2);
    if (!LoadScreenPicture(*this, renderer, FirstSlot, FirstRegion, name))
        return 0;
    std::snprintf(name, sizeof name, "MST\\C_M%02d.mst", app.stage * 2);
    if (!LoadScreenPicture(*this, renderer, SecondSlot, SecondRegion, name))
        return 0;
    app.sound.LoadSlot(MusicSlot, "SYSTEM\\BGM_CLEAR.WAV", 0, 1);
    // The failure names the bare file, unlike the title's (AMK\\T_INTRO.amk): that is the message
    // the player has always been shown here, so it stays as it is.
    if (!LoadSceneAnim(*this, epilogue, app, "T_EPI.amk", "T_EPI.amk"))
        return 0;
    // The epilogue's first 60 frames are never shown. A shorter one still ends: the player stops
    // once its frame has passed the end.
    epilogue.SetFrame(EpilogueFirstFrame);
    counter = 0;
    fade.Start(FadeMode::FromColour, 1);
    state = EndingState::FadingIn;
    renderer.SetWaitForVBlank(1);
    return 1;
}

int EndingScene::Update(App& app) {
    switch (state) {
        case EndingState::FadingIn:
            if (!fade.Step(0))
                state = EndingState::FirstPicture;
            break;
        case EndingState::FirstPicture:
            if (Clicked(app)) {
                counter = 0;
                state = EndingState::CrossFade;
            }
            break;
        case EndingState::CrossFade:
            if (++counter >= CrossFadeFrames)
                state = EndingState::SecondPicture;
            break;
        case EndingState::SecondPicture:
            if (Clicked(app)) {
                epilogue.Start();
                app.sound.Play(MusicSlot, 1);
                state = EndingState::Epilogue;
            }
            break;
        case EndingState::Epilogue:
            if (epilogue.Advance()) {
                fade.Start(FadeMode::ToColour, 1);
                state = EndingState::FadingOut;
            }
            break;
        case EndingState::FadingOut:
            if (!fade.Step(0)) {
                app.sound.Stop(MusicSlot);
                nextScene = new (std::nothrow) NoticeScene;
                return 1;
            }
            break;
        default:
            break;
    }
    return 0;
}

int EndingScene::Draw(App& app) {
    Renderer& renderer = app.renderer;
    renderer.DrawRegion(FirstRegion, 0, 0, 0, 1, 1);
    // The second picture over the first: invisible before the cross-fade, opaque after it.
    renderer.SetRegionAppearance(SecondRegion, static_cast<float>(counter) * CrossFadeStep, 1.0f,
                                 0.0f);
    renderer.DrawRegion(SecondRegion, 0, 0, 0, 1, 1);
    if (state == EndingState::Epilogue)
        epilogue.DrawCurrent(renderer.Device(), 0, 0, 1, 1);
    if (state == EndingState::FadingIn || state == EndingState::FadingOut)
        fade.Draw(renderer.Device());
    return 1;
}
