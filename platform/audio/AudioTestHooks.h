#pragma once
// For tests only (library platform_audio_test_hooks): queued answers the device gives before its
// own, for a buffer refused as too small or found lost. Each is given once, in order.

#include "platform/audio/AudioDevice.h"

// The next `count` secondary buffer creations answer `result`.
void AudioQueueCreateAnswer(AudioResult result, int count);
// The next `count` locks answer `result`; BufferLost leaves the buffer lost until Restore.
void AudioQueueLockAnswer(AudioResult result, int count);
// Drops every queued answer.
void AudioClearQueuedAnswers();
// Devices opened from now on ignore the map-buffer extension, as where it is missing.
void AudioDisableMapping(bool disabled);
