#pragma once
// The player's comforts kept from one run to the next: the window's size, the scale and sharp
// picture, full screen or window, the volume and mute. Only these: the game itself keeps
// nothing between runs. They live in $XDG_CONFIG_HOME/tilegame/settings (by default
// ~/.config/tilegame/settings), never in a game folder, as lines of key=value.

#include <optional>
#include <string>

struct KeptSettings {
    std::optional<int> windowWidth, windowHeight;  // the window's client size, in pixels
    std::optional<int> scale;                      // 1 to 8
    std::optional<bool> sharp;
    std::optional<bool> fullScreen;
    std::optional<int> volume;  // 0 to 100
    std::optional<bool> muted;
};

// The settings file's path from the two variables' texts (null when unset); empty when neither
// names an absolute folder.
std::string KeptSettingsPath(const char* configHome, const char* home);
// This process's settings file, from the environment.
std::string KeptSettingsPath();

enum class KeptRead { Missing, Read, Damaged };
// Reads the file. A damaged one (an unreadable value, a line that is not key=value, more than
// a few kilobytes) counts as none: `settings` is then left empty. Unknown keys are passed over.
KeptRead ReadKeptSettings(const std::string& path, KeptSettings& settings);
// The file's text for the settings.
std::string FormatKeptSettings(const KeptSettings& settings);
// Writes the file whole (through a temporary file beside it), making its folders; false when
// it cannot be written.
bool WriteKeptSettings(const std::string& path, const KeptSettings& settings);
// Removes the file; true when it is gone (or never was).
bool ForgetKeptSettings(const std::string& path);

// What the launcher's options asked for in the environment (TILEGAME_SCALE, TILEGAME_SHARP,
// TILEGAME_VOLUME, TILEGAME_MUTE): these win over the kept settings. No window size or mode.
KeptSettings EnvironmentSettings();
// Whether the launcher asked to forget the kept settings first (TILEGAME_RESET_SETTINGS).
bool ResetSettingsRequested();
