#include "sound/SoundSystem.h"

int SoundSystem::Init(WindowHandle, int, int, int, int) { return 0; }

int SoundSystem::Shutdown() { return 1; }
