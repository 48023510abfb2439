/*
 * Allocates a GameScene and hands it out as a Scene.
 */
#include "scenes/game/GameSceneFactory.h"

#include <new>

#include "scenes/game/GameScene.h"

Scene* MakeGameScene() {
    return new (std::nothrow) GameScene();
}
