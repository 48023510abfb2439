#pragma once
// The OpenAL Soft device and context that a sound device and all its buffers share; closed
// when the last of them goes. Internal to the audio layer.

#include <AL/al.h>
#include <AL/alc.h>

#include "platform/audio/WaveFormat.h"

struct AudioOutput {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;

    ~AudioOutput();
    // Makes this context current, since OpenAL calls act on the current one.
    bool Select() const;
};

// Samples the mixer takes: PCM of 1 or 2 channels, 8 or 16 bits, at a rate OpenAL can be given.
inline bool IsMixablePcm(const WaveFormat& format) {
    return format.formatTag == WaveFormatPcm && (format.channels == 1 || format.channels == 2) &&
           (format.bitsPerSample == 8 || format.bitsPerSample == 16) &&
           format.samplesPerSecond > 0 && format.samplesPerSecond <= 0x7FFFFFFF;
}
