#pragma once
// Answers the device can give before its own: DirectSound can refuse a buffer as too small or
// report it lost, which OpenAL never does. The program sets none, so the device always answers
// for itself; the tests' AudioTestHooks (a library of their own) set a queue.

#include "platform/audio/AudioDevice.h"

using AudioAnswer = AudioResult (*)();

// Where the next answers for secondary buffer creations and for locks come from; null for the
// device's own.
void SetAudioAnswers(AudioAnswer create, AudioAnswer lock);

// The set answer, or Ok when none is set.
AudioResult AudioCreateAnswer();
AudioResult AudioLockAnswer();

// Devices opened from now on ignore the map-buffer extension, as where it is missing (tests of
// the copy each buffer then keeps); off unless set.
void SetAudioMappingDisabled(bool disabled);
bool AudioMappingDisabled();
