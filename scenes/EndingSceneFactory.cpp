/*
 * Builds the ending so callers need only the Scene base class.
 */
#include "scenes/EndingSceneFactory.h"

#include <new>

#include "scenes/EndingScene.h"

Scene* MakeEndingScene() {
    return new (std::nothrow) EndingScene;
}
