#pragma once
// What the environment asks of a run (platform/ReplaySettings): the seed, and a recording to
// write or a replay to play.

#include <memory>

#include "app/FrameInput.h"
#include "platform/ReplaySettings.h"

// Seeds the random generator: with the seed asked for, else the time in seconds; a recording
// fixes the seed it writes down (the clock then feeds no randomness), a replay the one it read.
// Opens the recording or the replay into `input` (null for neither). False when the run must not
// start, the reason printed and the exit status in `status`.
bool PrepareReplay(const ReplaySettings& settings, std::unique_ptr<FrameInput>& input, int& status);
