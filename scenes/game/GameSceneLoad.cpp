// Construction, loading and release of the match scene: the files it reads, the sprite regions
// of the table, the sound slots, the fades and the number styles.
#include <cstdio>

#include "app/App.h"
#include "graphics/Screen.h"
#include "platform/Files.h"
#include "scenes/SceneFiles.h"
#include "scenes/game/GameScene.h"

namespace {

// The slot is the texture number that DefineRegions gives as its second argument, so the two must
// agree.
struct TextureFile {
    int slot;
    const char* path;
};

constexpr TextureFile TextureFiles[] = {
    {0, "MST\\G_BACK.mst"},
    {1, "MST\\G_OBJ.mst"},
    {2, "MST\\G_TILE.mst"},
    {3, "MST\\G_OBJ2.mst"},
};

// The position in this list is the sound slot: the deal restarts slot 1 for each tile and slot 2
// for the sort.
constexpr const char* SoundFiles[] = {
    "SYSTEM\\BGM_GAME.WAV", "SYSTEM\\G_TILE.WAV",   "SYSTEM\\G_SORT.WAV",
    "SYSTEM\\G_REACH.WAV",  "SYSTEM\\G_ACTION.WAV",
};

}  // namespace

// Returns 0 at the first rule, picture or animation file that fails and 1 when the scene is ready.
// The rules and files come first, then the fades, styles and match fields, and last StartRound,
// which depends on several of them.
int GameScene::Load(App& app) {
    // Both devices are kept because UpdateStandPicture also loads an animation between rounds,
    // when it has no App to ask.
    graphicsDevice = app.renderer.Device();
    audioDevice = app.sound.device.get();
    scoreLines.Clear();
    scoreLineCount = 0;
    if (!evaluator.LoadRules(ReadDataFile)) {
        SetFailedFile("SYSTEM\\RULE.DAT");
        return 0;
    }
    for (const TextureFile& texture : TextureFiles) {
        if (!LoadScenePicture(*this, app.renderer, texture.slot, texture.path))
            return 0;
    }
    if (!LoadAnimations(app))
        return 0;
    DefineRegions(app);
    app.renderer.SetWaitForVBlank(1);
    LoadSounds(app);

    screenFade.Start(FadeMode::FromColour, 1);
    // The box spans 34 to 766 across and 162 to 426 down, which encloses the panel from its first
    // row at 172 to the total ending at 412.
    scoreBox.SetRect(34, 162, 732, 264, 0x009D09);
    scoreBox.SetDuration(60);
    scoreBox.SetTrigger(30);
    dimmer.SetRect(0, 0, ScreenWidth, ScreenHeight, 0x000000);
    dimmer.SetDuration(60);
    // The level is set directly, so the dimmer can be drawn without a fade having been started.
    dimmer.level = 30;
    pointsStyle = {1, 2, 0, 192, 24, 26};
    turnsStyle = {1, 1, 0, 218, 16, 26};
    scoreStyle = {3, 2, 222, 440, 26, 40};
    playerPlaces.Clear();
    opponentPlaces.Clear();
    playerPlaceCount = 0;
    opponentPlaceCount = 0;
    app.cursorVisible = 1;
    // These must be reset before StartRound: roundWinner 0 leaves the dealer to the die, and
    // standPhase 0 makes it load the stage's first standing picture.
    roundWinner = 0;
    playerStarts = 0;
    itemUsed = 0;
    standPhase = 0;
    justPonned = 0;
    StartRound(app);
    state = GameState::FadeIn;
    return 1;
}

// Two names depend on the stage: stage 2 loads G_NMFRM2.amk and G_MSG12.amk. Their buffers are
// referenced by the table below, so they must stay alive until the loop has finished.
int GameScene::LoadAnimations(App& app) {
    char nameFrame[32];
    char stageMessage[32];
    std::snprintf(nameFrame, sizeof nameFrame, "G_NMFRM%d.amk", app.stage);
    std::snprintf(stageMessage, sizeof stageMessage, "G_MSG1%d.amk", app.stage);
    // What a failure names: the path, but the bare name for the two numbered per stage. That is
    // the message the player has always been shown, so it stays as it is.
    struct AnimFile {
        AnimPlayer* player;
        const char* file;
        const char* failure;
    };
    const AnimFile files[] = {
        {&startAnim, "G_START.amk", "AMK\\G_START.amk"},
        {&dieAnim, "G_DIE.amk", "AMK\\G_DIE.amk"},
        {&dealerAnim, "G_PARENT.amk", "AMK\\G_PARENT.amk"},
        {&nameFrames[0], "G_NMFRM-.amk", "AMK\\G_NMFRM-.amk"},
        {&nameFrames[1], nameFrame, nameFrame},
        {&commandFrameAnim, "G_CMDFRM.amk", "AMK\\G_CMDFRM.amk"},
        {&drawPromptAnim, "G_TILEMSG.amk", "AMK\\G_TILEMSG.amk"},
        {&stageMessageAnim, stageMessage, stageMessage},
        {&reachAnim, "G_REACH.amk", "AMK\\G_REACH.amk"},
        {&ponAnim, "G_PON.amk", "AMK\\G_PON.amk"},
        {&selfDrawnWinAnim, "G_AGARI.amk", "AMK\\G_AGARI.amk"},
        {&discardWinAnim, "G_AGARI2.amk", "AMK\\G_AGARI2.amk"},
        {&itemAnim, "G_ITEM.amk", "AMK\\G_ITEM.amk"},
        {&itemEffectAnim, "G_ITEMEF.amk", "AMK\\G_ITEMEF.amk"},
        {&roundEndAnim, "G_END.amk", "AMK\\G_END.amk"},
    };
    // Stops at the first failure, so the file reported is the one that stopped the load.
    for (const AnimFile& anim : files) {
        if (!LoadSceneAnim(*this, *anim.player, app, anim.file, anim.failure))
            return 0;
    }
    return 1;
}

// Each call gives a region number, a texture slot, then the left, top, width and height in that
// texture. The drawing code and the button sprites use these numbers directly, so changing one
// here means changing its users.
void GameScene::DefineRegions(App& app) {
    Renderer& r = app.renderer;
    r.DefineRegion(0, 0, 0, 0, 960, 760);
    for (int n = 0; n < 24; ++n)
        r.DefineRegion(20 + n, 1, 98 * (n % 4), 32 * (n / 4), 98, 32);
    for (int k = 0; k < 8; ++k)
        r.DefineRegion(100 + k, 2, 62 * k, 0, 62, 98);
    r.DefineRegion(108, 2, 0, 98, 62, 98);
    r.DefineRegion(109, 2, 62, 98, 62, 98);
    // Four rows of five, each starting where the one above ends: tops 98, 160, 222 and 272. For k
    // = 2, region 112 is at 316, 98 and region 122 at 340, 222.
    for (int k = 0; k < 5; ++k) {
        r.DefineRegion(110 + k, 2, 236 + 40 * k, 98, 40, 62);
        r.DefineRegion(115 + k, 2, 236 + 40 * k, 160, 40, 62);
        r.DefineRegion(120 + k, 2, 236 + 52 * k, 222, 52, 50);
        r.DefineRegion(125 + k, 2, 236 + 52 * k, 272, 52, 50);
    }
    r.DefineRegion(130, 2, 124, 98, 62, 98);
    r.DefineRegion(131, 2, 186, 98, 50, 78);
    r.DefineRegion(132, 2, 436, 98, 40, 62);
    r.DefineRegion(133, 2, 436, 160, 52, 50);
    // The score labels 150 to 161 run down the left column without a gap, from 0 to 440; 162 to
    // 168 start again at the top of the next column.
    for (int n = 0; n < 5; ++n)
        r.DefineRegion(150 + n, 3, 0, 40 * n, 222, 40);
    for (int n = 0; n < 7; ++n) {
        r.DefineRegion(155 + n, 3, 0, 200 + 40 * n, 222, 40);
        r.DefineRegion(162 + n, 3, 222, 40 * n, 222, 40);
    }
    // The remaining labels finish that column in another order: from the top they are 173, 172,
    // 170 and 171, so the numbers cannot be computed from the height.
    r.DefineRegion(170, 3, 222, 360, 222, 40);
    r.DefineRegion(171, 3, 222, 400, 222, 40);
    r.DefineRegion(172, 3, 222, 320, 222, 40);
    r.DefineRegion(173, 3, 222, 280, 222, 40);
}

void GameScene::LoadSounds(App& app) {
    // A missing sound only costs that sound.
    for (int slot = 0; slot < 5; ++slot)
        app.sound.LoadSlot(slot, SoundFiles[slot], 1, 1);
    // Slot 0 starts here and is stopped by StepMatchEnd, once the closing fade is over.
    app.sound.Play(0, 1);
}

// The counts are zeroed together with their lists, because the loops over places and score lines
// are bounded by the counts.
int GameScene::Release(App&) {
    playerPlaces.Clear();
    opponentPlaces.Clear();
    playerPlaceCount = 0;
    opponentPlaceCount = 0;
    scoreLines.Clear();
    scoreLineCount = 0;
    return 1;
}

// Rewinding first lets a sound begin again even if its last playing has not ended, as may happen
// with tiles dealt 11 frames apart.
void GameScene::RestartSound(App& app, int slot) {
    app.sound.Rewind(slot);
    app.sound.Play(slot, 0);
}
