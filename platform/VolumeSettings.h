#pragma once
// The master volume the player asked for through the launcher (--volume, --mute), in the
// environment as the display settings are: TILEGAME_VOLUME, a whole number from 0 to 100;
// TILEGAME_MUTE, set to anything but "" or "0". Unset or unreadable: not asked.

#include <optional>

struct VolumeRequest {
    std::optional<int> level;
    std::optional<bool> muted;
};

// The request from the two variables' texts (null when unset).
VolumeRequest ParseVolumeRequest(const char* volume, const char* mute);
// This process's request, from the environment.
VolumeRequest EnvironmentVolumeRequest();
