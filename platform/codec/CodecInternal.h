#pragma once
// What the codec layer's files share: the driver record. Internal.

#include <cstdint>
#include <vector>

#include "platform/audio/WaveFormat.h"

extern "C" {
#include <libavcodec/avcodec.h>
}

struct CodecDriver {
    const AVCodec* codec = nullptr;
    std::vector<std::uint16_t> formatTags;
};

// The WAVE tag that the file's format chunk carries.
inline bool CodecDriverAccepts(const CodecDriver& driver, std::uint16_t tag) {
    for (std::uint16_t own : driver.formatTags) {
        if (own == tag)
            return true;
    }
    return false;
}

// Whether the driver can decode data of the format chunk `from` at all.
inline bool CodecDriverTakes(const CodecDriver& driver, const WaveFormat& from) {
    return CodecDriverAccepts(driver, from.formatTag) && from.channels != 0 &&
           from.samplesPerSecond != 0 && from.samplesPerSecond <= 0x7FFFFFFF;
}
