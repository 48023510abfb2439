#include "scenes/LogoScene.h"

int LogoScene::Load(App&) {
    return 1;
}

int LogoScene::Update(App&) {
    return 0;
}

int LogoScene::Draw(App&) {
    return 1;
}
