// The device's master volume: the listener's gain scales every source of the context.

#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioOutput.h"

void AudioDevice::SetMasterGain(float gain) {
    if (!output->Select())
        return;
    alListenerf(AL_GAIN, gain < 0.0f ? 0.0f : (gain > 1.0f ? 1.0f : gain));
}
