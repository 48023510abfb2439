#pragma once
// Where the data set may still be arriving while the game runs (the browser fetches it in the
// background), opening a file first waits until that file is there. On the desktop every file
// is there from the start and this returns at once.

#include <string>

// Returns once the file at `path` (a resolved path, as ReadOnlyFile opens it) is complete, or
// at once when it is not among the files on their way.
void AwaitFileArrival(const std::string& path);
