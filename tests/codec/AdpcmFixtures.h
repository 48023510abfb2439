#pragma once
// ADPCM WAV files written by libsndfile, and the two chunks of them the decoders need.

#include <cstdint>
#include <string>
#include <vector>

struct AdpcmWav {
    std::vector<std::uint8_t> format;  // the format chunk's bytes
    std::vector<std::uint8_t> data;    // the data chunk's bytes
};

// A lively signal: tones and noise at full scale (clipped), silence, a full-scale square.
std::vector<std::int16_t> LivelySignal(int frames, int channels, unsigned seed);

// A scratch file name in the system's temporary folder that no other test process uses at the same
// time (the test runner starts the cases of one program side by side).
std::string ScratchPath(const std::string& name);

// Writes `samples` with libsndfile (`subtype` SF_FORMAT_IMA_ADPCM or SF_FORMAT_MS_ADPCM) and
// reads the file's format and data chunks back; false when either step fails.
bool WriteAdpcmWav(const std::string& path, int subtype, int channels, int rate,
                   const std::vector<std::int16_t>& samples, AdpcmWav& wav);
