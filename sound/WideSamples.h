#pragma once
// Samples wider than the mixer takes (24- and 32-bit integers, 32- and 64-bit floats), narrowed
// to 16-bit PCM when a WAV file is read, so that files written by ordinary audio tools play.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/WaveFormat.h"

enum class SampleCoding { Integer, Float };

// How a PCM-like format chunk (tag 1, 3 or extensible) stores its samples; an extensible chunk
// says so in its sub-format, and one without a known sub-format counts as integer.
SampleCoding CodingOf(const std::vector<std::uint8_t>& formatChunk);

// Whether samples of this coding and width are narrowed; 8- and 16-bit files are not.
bool NeedsNarrowing(SampleCoding coding, std::uint16_t bitsPerSample);

// Narrows the whole frames of `bytes` in place to 16 bits (floats clamped to -1..1 and scaled,
// integers keep their top 16 bits) and drops a part frame at the end.
void NarrowToPcm16(std::vector<std::uint8_t>& bytes, SampleCoding coding,
                   std::uint16_t bitsPerSample, std::uint16_t channels);
