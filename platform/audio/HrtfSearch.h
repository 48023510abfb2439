#pragma once
// Where OpenAL Soft looks for HRTF tables of its own accord: never in the current folder, which
// is the game folder (a stranger's, perhaps).

// Points ALSOFT_LOCAL_PATH at the program's own folder unless the player set an absolute folder
// there. Without it OpenAL Soft reads every *.mhr file of the current folder whenever the
// player's configuration turns HRTF on. Call before the first OpenAL call and before any other
// thread reads the environment, which a change may move under a reader.
void KeepHrtfSearchOutOfGameFolder();
