#pragma once
// A fresh copy of the default data set as the working folder, removed at the end. Its files are
// hard links to the data set's where the file system allows (the program writes no files), else
// copies: a test replaces a file, never writes through one.

#include <string>

#include "tests/driver/TestDriver.h"

// The default data set the fixtures copy: the Japanese one, or the folder TEST_GAME_DIR names
// (the English one).
const char* GameDataDir();

class GameFolder {
  public:
    GameFolder();
    const std::string& path() const { return folder.path(); }
    void Remove(const std::string& relative) const;

  private:
    TempGameFolder folder;
};
