/*
 * Reads level and mute independently, so a refused level still leaves the mute request in force.
 */
#include "platform/VolumeSettings.h"

#include <cstdlib>
#include <cstring>

VolumeRequest ParseVolumeRequest(const char* volume, const char* mute) {
    VolumeRequest request;
    if (volume && *volume && std::strlen(volume) <= 3) {
        char* end = nullptr;
        long level = std::strtol(volume, &end, 10);
        // strtol skips blanks and takes a sign, hence the first-character test: "+50" is refused,
        // "050" gives 50.
        if (*end == 0 && level >= 0 && level <= 100 && volume[0] >= '0' && volume[0] <= '9')
            request.level = static_cast<int>(level);
    }
    if (mute)
        request.muted = *mute && std::strcmp(mute, "0") != 0;
    return request;
}

VolumeRequest EnvironmentVolumeRequest() {
    return ParseVolumeRequest(std::getenv("TILEGAME_VOLUME"), std::getenv("TILEGAME_MUTE"));
}
