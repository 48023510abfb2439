#pragma once
// Keeps the data files the game opens inside the game folder (the working folder): a link in the
// folder that leads out of it opens nothing, so a stranger's folder cannot make a picture name
// read any file the player can read. The one way out is into an installed data set: the English
// set's shared files are links to the Japanese set's. Does: openat2's RESOLVE_BENEATH where the
// kernel has it; elsewhere the resolved path is checked before the open and the opened file's
// path after it. Does not: bound names the program gives as absolute paths (none come from data).

#include <string>
#include <vector>

// Opens `path`, relative to the working folder, read only (non-blocking, no controlling
// terminal, close-on-exec) when what it names lies beneath the working folder or beneath an
// installed data set that a link on the way leads into. A descriptor, or -1 with errno set
// (EXDEV for a name that leads elsewhere).
int OpenBeneathGameFolder(const std::string& path);

// The folder of the running program, resolved; empty when it cannot be told.
std::string ProgramFolder();

// For tests: the data sets that links may lead into, instead of the installed ones (those the
// install layout puts at fixed places relative to the program's folder). Each is resolved; those
// that do not exist are dropped.
void SetInstalledDataSets(const std::vector<std::string>& folders);

// For tests: whether the kernel's beneath check may be used; false runs the path checks that
// stand in for it on a kernel without openat2.
void UseKernelBeneathCheck(bool use);
