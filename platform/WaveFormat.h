#pragma once
// The 18-byte PCM format record of a WAV format chunk and of a sound buffer (WAVEFORMATEX),
// shared by the audio and codec layers. Header only.

#include <cstddef>
#include <cstdint>

#include "platform/ByteOrder.h"

constexpr std::uint16_t WaveFormatPcm = 1;
constexpr std::uint16_t WaveFormatIeeeFloat = 3;
constexpr std::uint16_t WaveFormatExtensible = 0xFFFE;
constexpr std::size_t WaveFormatBytes = 18;
// The highest sample rate any output plays; a file that states more (or 0) is damaged or
// hostile, and resampling it to that rate would cost memory out of all measure.
constexpr std::uint32_t WaveMaxSamplesPerSecond = 384000;

struct WaveFormat {
    std::uint16_t formatTag = 0;
    std::uint16_t channels = 0;
    std::uint32_t samplesPerSecond = 0;
    std::uint32_t averageBytesPerSecond = 0;
    std::uint16_t blockAlign = 0;
    std::uint16_t bitsPerSample = 0;
    std::uint16_t extraSize = 0;
};

// Reads the record from the start of a format chunk; fields beyond `size` bytes read as 0.
inline WaveFormat ReadWaveFormat(const std::uint8_t* bytes, std::size_t size) {
    std::uint8_t record[WaveFormatBytes] = {};
    for (std::size_t i = 0; i < size && i < WaveFormatBytes; ++i)
        record[i] = bytes[i];
    WaveFormat format;
    format.formatTag = ReadLe16(record);
    format.channels = ReadLe16(record + 2);
    format.samplesPerSecond = ReadLe32(record + 4);
    format.averageBytesPerSecond = ReadLe32(record + 8);
    format.blockAlign = ReadLe16(record + 12);
    format.bitsPerSample = ReadLe16(record + 14);
    format.extraSize = ReadLe16(record + 16);
    return format;
}
