#pragma once
// What the codec layer's files share: the driver record. Internal.

#include <cstdint>
#include <vector>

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
