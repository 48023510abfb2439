#pragma once
// The whole default data set, written in one go.

#include <string>

struct Texts;

// Writes every file of the set, its texts in the language of `texts`, into `gameDir` and the
// contact sheet into `sheetDir`; false (after naming the files on standard error) when anything
// could not be written.
bool MakeDataSet(const std::string& gameDir, const std::string& sheetDir, const Texts& texts);
