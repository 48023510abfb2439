#pragma once
// Compressed WAV files written by libsndfile, an encoder independent of the game's own code:
// the fixtures of the codec tests, fuzz seeds and the default data set's music.

#include <cstdint>
#include <string>
#include <vector>

// Encodes interleaved 16-bit samples (`format` is SF_FORMAT_WAV | a subtype such as
// SF_FORMAT_IMA_ADPCM); false when libsndfile refuses or the file cannot be written.
bool WriteSndfile(const std::string& path, const std::vector<std::int16_t>& samples, int channels,
                  int rate, int format);
// The same from samples in -1..1, as audio tools write float files (libsndfile would write
// 16-bit samples into a float file at their integer size).
bool WriteSndfile(const std::string& path, const std::vector<float>& samples, int channels,
                  int rate, int format);
