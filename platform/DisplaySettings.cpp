/*
 * Reads the environment once, at the first call of either accessor, into a single static that the
 * setter overwrites in place, so references handed out earlier see the change.
 */
#include "platform/DisplaySettings.h"

#include <cstdlib>
#include <cstring>

namespace {

DisplaySettings& Settings() {
    static DisplaySettings settings =
        ParseDisplaySettings(std::getenv("TILEGAME_SCALE"), std::getenv("TILEGAME_SHARP"));
    return settings;
}

}  // namespace

DisplaySettings ParseDisplaySettings(const char* scale, const char* sharp) {
    DisplaySettings settings;
    // Exactly one digit counts: "0", "9" and "12" all leave the scale at 1.
    if (scale && scale[0] >= '1' && scale[0] <= '8' && scale[1] == 0)
        settings.scale = scale[0] - '0';
    settings.sharp = sharp && *sharp && std::strcmp(sharp, "0") != 0;
    return settings;
}

const DisplaySettings& CurrentDisplaySettings() {
    return Settings();
}

void SetDisplaySettings(const DisplaySettings& settings) {
    Settings() = settings;
}
