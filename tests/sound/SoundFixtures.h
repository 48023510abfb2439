#pragma once
// Test signals, WAV fixtures written at test time (PCM by the data kit, compressed by
// libsndfile and LAME) and measures that compare decoded sound with its source.

#include <cstdint>
#include <string>
#include <vector>

#include "tools/datakit/SndfileWriter.h"  // WriteSndfile

// A file name in a fresh temporary folder of the running test.
std::string TestFilePath(const std::string& name);

// A sine of `seconds` at `frequency` Hz, 16-bit, the same on every channel.
std::vector<std::int16_t> Tone(double frequency, double seconds, int rate, int channels,
                               double amplitude = 0.3);
// A rising sweep with a second partial: no two stretches of it look alike.
std::vector<std::int16_t> Sweep(double seconds, int rate, int channels);

// Whether the LAME encoder was there at build time.
bool HaveMp3Encoder();
// Encodes with LAME and wraps the MPEG layer 3 stream in a WAV file (tag 0x55, with "fact").
bool WriteMp3Wav(const std::string& path, const std::vector<std::int16_t>& samples, int channels,
                 int rate);
// The same as WriteSndfile for float files, the samples scaled to -1..1 as audio tools write
// them.
bool WriteSndfileAsFloats(const std::string& path, const std::vector<std::int16_t>& samples,
                          int channels, int rate, int format);
// Reads any WAV with libsndfile as interleaved floats; false when it cannot.
bool ReadSndfile(const std::string& path, std::vector<float>& samples, int& channels, int& rate);

// The highest normalised correlation of the first channel of `decoded` with that of `source`,
// over delays of the decoded sound from 0 to `maxDelay` frames.
double BestCorrelation(const std::vector<std::int16_t>& source,
                       const std::vector<std::int16_t>& decoded, int channels, int maxDelay);
// Little-endian 16-bit bytes back to samples.
std::vector<std::int16_t> AsSamples16(const std::vector<std::uint8_t>& bytes);

struct Segment {
    double start = 0;   // seconds
    double length = 0;  // seconds
};
// The stretches of interleaved float sound louder than `threshold` (RMS in 10 ms windows).
std::vector<Segment> SoundingSegments(const std::vector<float>& samples, int channels, int rate,
                                      double threshold = 0.02);
// The strength of `frequency` in the first channel between two times (Goertzel, normalised).
double ToneStrength(const std::vector<float>& samples, int channels, int rate, double frequency,
                    double from, double to);
