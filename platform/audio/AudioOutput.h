#pragma once
// The OpenAL Soft device and context that a sound device and all its buffers share; closed
// when the last of them goes. Internal to the audio layer.

#include <AL/al.h>
#include <AL/alc.h>

struct AudioOutput {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;

    ~AudioOutput();
    // Makes this context current, since OpenAL calls act on the current one.
    bool Select() const;
};
