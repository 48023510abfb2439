#pragma once
// Replays, set by the launcher in the environment (the program's own command line stays "-w" or
// full screen): TILEGAME_SEED, a whole number from 0 to 4294967295, seeds the run in place of the
// clock; TILEGAME_RECORD names a file the run's input is written to; TILEGAME_REPLAY names a
// recording to play instead of the window's input, as fast as the machine runs when
// TILEGAME_REPLAY_FAST is set to anything but "" or "0".

#include <cstdint>
#include <string>

struct ReplaySettings {
    bool hasSeed = false;
    std::uint32_t seed = 0;
    bool seedUnreadable = false;  // TILEGAME_SEED was set to something else than a seed
    std::string recordPath;       // empty: no recording
    std::string replayPath;       // empty: no replay
    bool replayFast = false;
};

// The settings from the four variables' texts (null when unset).
ReplaySettings ParseReplaySettings(const char* seed, const char* record, const char* replay,
                                   const char* fast);

// The settings of this process, read from the environment at the first call.
const ReplaySettings& CurrentReplaySettings();

// A run with nobody watching (a fast replay): SDL's offscreen video driver and OpenAL Soft's
// silent output, unless the environment already names a driver.
void ChooseHeadlessDrivers();
