// Placeholder until the match lands: no match scene can be made, so the program ends where a
// match would begin.
#include "scenes/game/GameSceneFactory.h"

Scene* MakeGameScene() { return nullptr; }
