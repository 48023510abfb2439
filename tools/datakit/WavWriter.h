#pragma once
// Writes WAV files chunk by chunk, so that tests, seeders and the default data set can make
// well-formed sounds as well as the unusual and damaged files a reader must cope with.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct WavChunk {
    std::string code;  // four letters, written as they are (any case)
    std::vector<std::uint8_t> bytes;
    // The length written in the header, when it is to differ from the bytes that follow.
    std::optional<std::uint32_t> statedLength;
};

struct WavFile {
    std::string riff = "RIFF";
    std::string wave = "WAVE";
    std::vector<WavChunk> chunks;  // in file order; the format chunk is normally the first
};

// A format chunk's bytes: the 16 common fields, then (when `withExtraSize`) the extra size
// and the extra bytes.
std::vector<std::uint8_t> WavFormatBytes(std::uint16_t tag, std::uint16_t channels,
                                         std::uint32_t samplesPerSecond, std::uint16_t blockAlign,
                                         std::uint16_t bitsPerSample,
                                         const std::vector<std::uint8_t>& extra = {},
                                         bool withExtraSize = false);

WavChunk WavFormatChunk(std::vector<std::uint8_t> formatBytes);
WavChunk WavDataChunk(std::vector<std::uint8_t> samples);
// A "fact" chunk with the sample count.
WavChunk WavFactChunk(std::uint32_t samples);

// A plain PCM file: 16-byte format chunk, then the data.
WavFile WavPcm(std::uint16_t channels, std::uint32_t samplesPerSecond, std::uint16_t bitsPerSample,
               std::vector<std::uint8_t> samples);

// 16-bit samples as little-endian bytes.
std::vector<std::uint8_t> WavSamples16(const std::vector<std::int16_t>& samples);

std::vector<std::uint8_t> WavBytes(const WavFile& file);
bool WriteWav(const std::string& path, const WavFile& file);
