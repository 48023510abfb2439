#pragma once
// The identity of the data set a run plays on, which a recording carries so that it is never
// replayed on other data: a hash of the files of the working folder's data folders.

#include <cstdint>

// Every file below SYSTEM, MST and AMK (in whatever letter case they were copied), in the order
// of their names folded to upper case, each hashed with that name, its size and its bytes. Image
// plug-ins (*.DLL) are code, not data, and hidden files are nobody's data: both are left out, so
// a build folder, an installed set and the browser's copy of one data set agree.
std::uint64_t DataSetIdentity();
