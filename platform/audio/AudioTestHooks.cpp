// Queued device answers for tests (see AudioTestHooks.h). Main thread only, like every buffer
// call.

#include "platform/audio/AudioTestHooks.h"

#include <deque>

#include "platform/audio/AudioAnswers.h"

namespace {

// Built on first call, so the queue exists however early a test fills it; the queueing and taking
// functions share this one instance.
std::deque<AudioResult>& CreateAnswers() {
    static std::deque<AudioResult> answers;
    return answers;
}

std::deque<AudioResult>& LockAnswers() {
    static std::deque<AudioResult> answers;
    return answers;
}

// An empty queue yields Ok, which lets CreateBuffer carry on to its own checks instead of
// returning early.
AudioResult Take(std::deque<AudioResult>& answers) {
    if (answers.empty())
        return AudioResult::Ok;
    AudioResult result = answers.front();
    answers.pop_front();
    return result;
}

AudioResult TakeCreateAnswer() {
    return Take(CreateAnswers());
}

AudioResult TakeLockAnswer() {
    return Take(LockAnswers());
}

}  // namespace

// Installs both takers every time, so either queue function may come first. Calls append:
// BufferTooSmall twice, then Failed once, come out in that order, then Ok. A count of 0 or less
// queues nothing.
void AudioQueueCreateAnswer(AudioResult result, int count) {
    SetAudioAnswers(&TakeCreateAnswer, &TakeLockAnswer);
    for (int i = 0; i < count; ++i)
        CreateAnswers().push_back(result);
}

void AudioQueueLockAnswer(AudioResult result, int count) {
    SetAudioAnswers(&TakeCreateAnswer, &TakeLockAnswer);
    for (int i = 0; i < count; ++i)
        LockAnswers().push_back(result);
}

// The takers stay installed and answer Ok from the empty queues; the mapping switch is not reset
// here.
void AudioClearQueuedAnswers() {
    CreateAnswers().clear();
    LockAnswers().clear();
}

void AudioDisableMapping(bool disabled) {
    SetAudioMappingDisabled(disabled);
}
