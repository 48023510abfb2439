/*
 * Holds two replaceable callbacks and a flag for the whole process; each stays as set until its
 * setter runs again.
 */
#include "platform/audio/AudioAnswers.h"

namespace {
AudioAnswer createAnswer = nullptr;
AudioAnswer lockAnswer = nullptr;
bool mappingDisabled = false;
}  // namespace

// Replaces both callbacks together, so a null for either clears it.
void SetAudioAnswers(AudioAnswer create, AudioAnswer lock) {
    createAnswer = create;
    lockAnswer = lock;
}

AudioResult AudioCreateAnswer() {
    return createAnswer ? createAnswer() : AudioResult::Ok;
}

AudioResult AudioLockAnswer() {
    return lockAnswer ? lockAnswer() : AudioResult::Ok;
}

void SetAudioMappingDisabled(bool disabled) {
    mappingDisabled = disabled;
}

bool AudioMappingDisabled() {
    return mappingDisabled;
}
