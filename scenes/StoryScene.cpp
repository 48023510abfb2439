#include "scenes/StoryScene.h"

#include "scenes/SceneFiles.h"
#include "scenes/game/GameSceneFactory.h"

namespace {
constexpr int BackSlot = 0;
constexpr int BackRegion = 0;
constexpr int TitleMusicSlot = 0;
}  // namespace

int StoryScene::Load(App& app) {
    if (!LoadScreenPicture(*this, app.renderer, BackSlot, BackRegion, "MST\\C_BACK.mst"))
        return 0;
    // The failure names the bare file, unlike the title's (AMK\\T_INTRO.amk): that is the message
    // the player has always been shown here, so it stays as it is.
    if (!LoadSceneAnim(*this, story, app, "T_PRO.amk", "T_PRO.amk"))
        return 0;
    story.Start();
    return 1;
}

int StoryScene::Update(App& app) {
    if (!story.Advance())
        return 0;
    app.sound.Stop(TitleMusicSlot);
    // Only now: until the prologue ends the App keeps the values it was built with.
    app.playerPoints = StartingPoints;
    app.opponentPoints = StartingPoints;
    app.stage = 1;
    nextScene = MakeGameScene();
    return 1;
}

int StoryScene::Draw(App& app) {
    app.renderer.DrawRegion(BackRegion, 0, 0, 0, 1, 1);
    story.DrawCurrent(app.renderer.Device(), 0, 0, 1, 1);
    return 1;
}
