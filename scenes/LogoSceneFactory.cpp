/*
 * Allocates the scene on the heap and leaves the caller owning it.
 */
#include "scenes/LogoSceneFactory.h"

#include <new>

#include "scenes/LogoScene.h"

Scene* MakeLogoScene() {
    return new (std::nothrow) LogoScene;
}
