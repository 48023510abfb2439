#pragma once
// OpenAL Soft reads its configuration once per process, so every test that opens the device
// runs its body in a child process set up for it; a failure in the child fails the test.

#include <functional>
#include <string>

// The silent null output.
void RunWithNullOutput(const std::function<void()>& body);
// No output device at all.
void RunWithoutOutput(const std::function<void()>& body);
// OpenAL Soft's wave writer: the mix of 44100 Hz, 16-bit stereo is recorded, in real time, to
// `file`, which is complete once the device is closed. `playerSettings` are lines a player's
// own configuration could add to its general section.
void RunWithWaveWriter(const std::string& file, const std::function<void()>& body,
                       const std::string& playerSettings = "");
