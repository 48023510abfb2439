#include "platform/audio/MonoStorage.h"

namespace {

// Where mono byte `at` lies in the stereo layout's left channel; the right follows a sample on.
std::uint64_t LeftByte(std::uint64_t at, std::uint32_t sampleBytes) {
    return at / sampleBytes * 2 * sampleBytes + at % sampleBytes;
}

}  // namespace

void WriteMonoAsStereo(std::uint8_t* storage, std::uint32_t sampleBytes, std::uint32_t offset,
                       const std::uint8_t* from, std::uint32_t count) {
    for (std::uint32_t i = 0; i < count; ++i) {
        std::uint64_t left = LeftByte(std::uint64_t{offset} + i, sampleBytes);
        storage[left] = from[i];
        storage[left + sampleBytes] = from[i];
    }
}

void ReadMonoFromStereo(const std::uint8_t* storage, std::uint32_t sampleBytes,
                        std::uint32_t offset, std::uint8_t* to, std::uint32_t count) {
    for (std::uint32_t i = 0; i < count; ++i)
        to[i] = storage[LeftByte(std::uint64_t{offset} + i, sampleBytes)];
}
