// The browser has no FFmpeg: the built-in ADPCM decoders are the only codec drivers, and a
// sound in any other encoding cannot be loaded, as where FFmpeg is missing on the desktop.

#include "platform/codec/CodecInternal.h"

const std::vector<CodecDriver>& FfmpegDrivers() {
    static const std::vector<CodecDriver> none;
    return none;
}

std::unique_ptr<CodecStreamState> OpenFfmpegStream(const CodecDriver&, const std::uint8_t*,
                                                   std::size_t, const WaveFormat&) {
    return nullptr;
}
