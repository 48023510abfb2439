#include "scenes/TitleScene.h"

#include <new>

#include "graphics/Screen.h"
#include "scenes/SceneFiles.h"
#include "scenes/StoryScene.h"

namespace {
constexpr int BackSlot = 0;
constexpr int BackRegion = 0;
constexpr int MusicSlot = 0;
constexpr std::int32_t ScrollRange = 160;
}  // namespace

int TitleScene::Load(App& app) {
    Renderer& renderer = app.renderer;
    if (!LoadScenePicture(*this, renderer, BackSlot, "MST\\T_BACK.mst"))
        return 0;
    // 160 pixels wider and taller than the screen: the scroll range.
    renderer.DefineRegion(BackRegion, BackSlot, 0, 0, ScreenWidth + ScrollRange,
                          ScreenHeight + ScrollRange);
    renderer.SetCamera(0.0f, -0.38f, 0.4347826f, 0.0f, -0.1f, 0.0f, 0.0f, 1.0f, 0.0f);
    if (!LoadSceneAnim(*this, intro, app, "T_INTRO.amk", "AMK\\T_INTRO.amk"))
        return 0;
    // Without a sound device or the file the title runs silently. The story stops the music.
    app.sound.LoadSlot(MusicSlot, "SYSTEM\\BGM_TITLE.WAV", 0, 1);
    app.sound.Play(MusicSlot, 1);
    scroll = 0;
    intro.Start();
    renderer.SetWaitForVBlank(1);
    return 1;
}

int TitleScene::Update(App& app) {
    if (++scroll >= ScrollRange)
        scroll = 0;
    if (!intro.Advance())
        return 0;
    app.cursorVisible = 1;
    nextScene = new (std::nothrow) StoryScene;
    return 1;
}

int TitleScene::Draw(App& app) {
    Renderer& renderer = app.renderer;
    renderer.SetDrawMode(WorldDrawMode);
    renderer.SetStageState(0, StageMinFilter, FilterLinear);
    renderer.SetStageState(0, StageMagFilter, FilterLinear);
    auto offset = static_cast<float>(-scroll);
    renderer.DrawRegion(BackRegion, offset, offset, 0.0f, 1, 1);
    renderer.SetDrawMode(ScreenDrawMode);
    intro.DrawCurrent(renderer.Device(), 0, 0, 1, 1);
    // An animation part may have left the additive blend behind.
    renderer.SetState(StateDestBlend, BlendInvSrcAlpha);
    renderer.SetStageState(0, StageMinFilter, FilterPoint);
    renderer.SetStageState(0, StageMagFilter, FilterPoint);
    return 1;
}
