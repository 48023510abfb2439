#pragma once
// The player's comforts kept between runs (platform/KeptSettings.h) as one run uses them: read
// before the window is made, the launcher's options winning over them; the window's size and
// mode, the scale, sharp picture and volume written back at the end of a run on a real display.

#include "platform/KeptSettings.h"
#include "platform/WindowHandle.h"

class Volume;

class Comforts {
  public:
    // Reads the settings (forgetting them first when the launcher asked), says on standard
    // error when the file is damaged, and sets the display settings the window opens with.
    void Load();
    // Without -w the game opens full screen unless it was left in a window.
    bool StartsFullScreen(bool commandLineFullScreen);
    // Before the window is shown: the size it was left at, unless the launcher named a scale.
    void RestoreWindow(WindowHandle window) const;
    void SetUpVolume(Volume& volume) const;
    // At the end of the run: writes what the player left.
    void Keep(WindowHandle window, const Volume& volume) const;

  private:
    std::string path;
    KeptSettings kept;     // as read
    KeptSettings started;  // what this run started with
    bool restoreSize = false;
    // Started with -w: a run that ends in the window says nothing of how the next plain start
    // should open.
    bool windowAsked = false;
};
