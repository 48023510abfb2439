/*
 * Plays the logo animation one frame per Update, then hands over to the title.
 */
#include "scenes/LogoScene.h"

#include <new>

#include "scenes/SceneFiles.h"
#include "scenes/TitleScene.h"

int LogoScene::Load(App& app) {
    nextFrame = 0;
    return ReadSceneAnim(*this, anim, app, "LOGO.amk", "AMK\\LOGO.amk");
}

int LogoScene::Update(App&) {
    // Frame number frameCount is still evaluated: with a count of 2, frames 0 to 2 play and the
    // fourth call switches scenes.
    if (nextFrame > anim.frameCount) {
        nextScene = new (std::nothrow) TitleScene;
        return 1;
    }
    anim.Evaluate(nextFrame, 1);
    ++nextFrame;
    return 0;
}

int LogoScene::Draw(App& app) {
    // The animation's coordinates are measured from the centre of the screen.
    anim.DrawUniform(app.renderer.Device(), 400, 300, 1.0f);
    return 1;
}

int LogoScene::Release(App&) {
    anim.Clear();
    return 1;
}
