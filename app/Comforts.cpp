/*
 * Carries the player's display, window and volume settings from one run to the next. Load must
 * come first: it merges the kept file with what the environment asks for, and the other methods
 * use that result at start-up, until Keep writes the final state back.
 */
#include "app/Comforts.h"

#include <cstdio>

#include "app/Volume.h"
#include "platform/DisplaySettings.h"
#include "platform/KeptWindow.h"
#include "platform/NativeWindow.h"
#include "platform/VolumeSettings.h"

namespace {

template <typename T>
void Prefer(std::optional<T>& value, const std::optional<T>& over) {
    if (over)
        value = over;
}

}  // namespace

void Comforts::Load() {
    path = KeptSettingsPath();
    if (ResetSettingsRequested())
        ForgetKeptSettings(path);
    if (ReadKeptSettings(path, kept) == KeptRead::Damaged)
        std::fprintf(stderr, "tilegame: the kept settings in %s are damaged and are ignored.\n",
                     path.c_str());
    KeptSettings asked = EnvironmentSettings();
    // The merge goes into a copy; kept stays as read, for the full-screen choice and the window
    // size.
    started = kept;
    Prefer(started.scale, asked.scale);
    Prefer(started.sharp, asked.sharp);
    Prefer(started.volume, asked.volume);
    Prefer(started.muted, asked.muted);
    // A kept size stands for the scale it was opened at; a scale the launcher names wins.
    restoreSize = kept.windowWidth && kept.windowHeight && !asked.scale;
    DisplaySettings display;
    display.scale = restoreSize ? 1 : started.scale.value_or(1);
    display.sharp = started.sharp.value_or(false);
    SetDisplaySettings(display);
}

bool Comforts::StartsFullScreen(bool commandLineFullScreen) {
    windowAsked = !commandLineFullScreen;
    // The kept choice can only turn full screen off, never on against the command line.
    return commandLineFullScreen && kept.fullScreen.value_or(true);
}

void Comforts::RestoreWindow(WindowHandle window) const {
    if (restoreSize)
        RestoreWindowSize(window, *kept.windowWidth, *kept.windowHeight);
}

void Comforts::SetUpVolume(Volume& volume) const {
    VolumeRequest request;
    request.level = started.volume;
    request.muted = started.muted;
    volume.Take(request);
}

void Comforts::Keep(WindowHandle window, const Volume& volume) const {
    // A run without a display to see (a headless replay, a test) leaves the player's alone.
    if (path.empty() || !CanShowDialogs())
        return;
    // Starting from the merged settings keeps the old window size when the run ends in full
    // screen.
    KeptSettings left = started;
    int width = 0, height = 0;
    bool fullScreen = false;
    if (ReadWindowState(window, width, height, fullScreen)) {
        // A run asked to be windowed that ends windowed says nothing about the player's
        // preference, so the kept value stays.
        if (fullScreen || !windowAsked)
            left.fullScreen = fullScreen;
        if (!fullScreen) {
            left.windowWidth = width;
            left.windowHeight = height;
        }
    }
    left.scale = started.scale.value_or(1);
    left.sharp = CurrentDisplaySettings().sharp;
    left.volume = volume.level;
    left.muted = volume.muted;
    if (!WriteKeptSettings(path, left))
        std::fprintf(stderr, "tilegame: the settings could not be kept in %s.\n", path.c_str());
}
