#include "sound/WideSamples.h"

#include <cmath>
#include <cstring>

namespace {

// Where an extensible chunk keeps its sub-format: after the 18-byte record, the valid bits and
// the channel mask. The sub-format is the base identifier with the format tag in front.
constexpr std::size_t SubFormatOffset = 24;
constexpr std::uint8_t SubFormatBase[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                            0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

std::int16_t FromFloat(double value) {
    if (std::isnan(value))
        return 0;
    value = std::fmax(-1.0, std::fmin(1.0, value));
    return static_cast<std::int16_t>(std::lround(value * 32767.0));
}

std::int16_t SampleAt(const std::uint8_t* p, SampleCoding coding, unsigned width) {
    if (coding == SampleCoding::Float) {
        if (width == 4) {
            std::uint32_t bits = ReadLe32(p);
            float value;
            std::memcpy(&value, &bits, sizeof value);
            return FromFloat(value);
        }
        std::uint64_t bits = ReadLe32(p) | static_cast<std::uint64_t>(ReadLe32(p + 4)) << 32;
        double value;
        std::memcpy(&value, &bits, sizeof value);
        return FromFloat(value);
    }
    // Little-endian: the top 16 bits are the last two bytes.
    return static_cast<std::int16_t>(ReadLe16(p + width - 2));
}

}  // namespace

SampleCoding CodingOf(const std::vector<std::uint8_t>& formatChunk) {
    std::uint16_t tag = ReadLe16(formatChunk.data());
    if (tag == WaveFormatIeeeFloat)
        return SampleCoding::Float;
    if (tag != WaveFormatExtensible || formatChunk.size() < SubFormatOffset + 16)
        return SampleCoding::Integer;
    const std::uint8_t* subFormat = formatChunk.data() + SubFormatOffset;
    bool known = std::memcmp(subFormat + 2, SubFormatBase, sizeof SubFormatBase) == 0;
    return known && ReadLe16(subFormat) == WaveFormatIeeeFloat ? SampleCoding::Float
                                                               : SampleCoding::Integer;
}

bool NeedsNarrowing(SampleCoding coding, std::uint16_t bitsPerSample) {
    if (coding == SampleCoding::Float)
        return bitsPerSample == 32 || bitsPerSample == 64;
    return bitsPerSample == 24 || bitsPerSample == 32;
}

void NarrowToPcm16(std::vector<std::uint8_t>& bytes, SampleCoding coding,
                   std::uint16_t bitsPerSample, std::uint16_t channels) {
    unsigned width = bitsPerSample / 8;
    std::size_t samples = bytes.size() / (width * channels) * channels;
    // Each 16-bit result lands at or before the sample it came from.
    for (std::size_t i = 0; i < samples; ++i) {
        auto value = static_cast<std::uint16_t>(SampleAt(&bytes[i * width], coding, width));
        bytes[2 * i] = static_cast<std::uint8_t>(value);
        bytes[2 * i + 1] = static_cast<std::uint8_t>(value >> 8);
    }
    bytes.resize(samples * 2);
}
