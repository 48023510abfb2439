#pragma once
// The test back end's control over the device's answers: DirectSound can refuse a buffer as
// too small or report it lost, which OpenAL never does. Each queued answer is given once, in
// order, before the device's own.

#include "platform/audio/AudioDevice.h"

// The next `count` secondary buffer creations answer `result`.
void AudioQueueCreateAnswer(AudioResult result, int count);
// The next `count` locks answer `result`; BufferLost leaves the buffer lost until Restore.
void AudioQueueLockAnswer(AudioResult result, int count);
// Drops every queued answer.
void AudioClearQueuedAnswers();

// Internal: the next queued answer, or Ok when there is none.
AudioResult AudioTakeCreateAnswer();
AudioResult AudioTakeLockAnswer();
