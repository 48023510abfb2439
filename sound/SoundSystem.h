#pragma once
// Placeholder until the sound device lands: no device, every call is refused, as without a
// sound card.

#include "platform/WindowHandle.h"

class SoundSystem {
public:
    int Init(WindowHandle window, int samplesPerSecond, int bitsPerSample, int channels,
             int cooperativeLevel);
    int Shutdown();
};
