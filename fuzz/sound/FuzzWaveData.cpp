// The WAV reader on arbitrary bytes, through both its PCM and its codec paths.

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "sound/WaveData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    std::FILE* file = fmemopen(const_cast<std::uint8_t*>(data), size, "rb");
    WaveData wave;
    if (wave.LoadOpenFile(file) && wave.size != static_cast<std::int32_t>(wave.data.size())) {
        __builtin_trap();
    }
    return 0;
}
