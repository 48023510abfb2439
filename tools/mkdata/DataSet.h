#pragma once
// The whole default data set, written in one go.

#include <string>

// Writes every file of the set into `gameDir` and the contact sheet into `sheetDir`; false
// (after naming the files on standard error) when anything could not be written.
bool MakeDataSet(const std::string& gameDir, const std::string& sheetDir);
