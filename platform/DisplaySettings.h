#pragma once
// How the player wants the picture shown, set by the launcher in the environment (the program's
// own command line stays "-w" or full screen): TILEGAME_SCALE, a whole number from 1 to 8, opens
// the window at that many times 800 x 600; TILEGAME_SHARP, set to anything but "" or "0",
// enlarges by whole numbers only, with bars instead of the smooth rest.

struct DisplaySettings {
    int scale = 1;
    bool sharp = false;
};

// The settings from the two variables' texts (null when unset); anything unreadable counts as
// unset.
DisplaySettings ParseDisplaySettings(const char* scale, const char* sharp);

// The settings of this process, read from the environment at the first call.
const DisplaySettings& CurrentDisplaySettings();
// Replaces them (tests).
void SetDisplaySettings(const DisplaySettings& settings);
