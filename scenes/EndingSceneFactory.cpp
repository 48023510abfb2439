// Placeholder until the ending lands: no ending scene can be made, so a won match ends the
// program.
#include "scenes/EndingSceneFactory.h"

Scene* MakeEndingScene() { return nullptr; }
