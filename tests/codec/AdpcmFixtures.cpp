/*
 * Makes test signals, has libsndfile encode them as ADPCM WAV files, and cuts out the two chunks a
 * decoder needs. The samples go through a real file on disk, which is read back whole and searched
 * for its chunks. A caller picks a path with ScratchPath, which neither creates nor deletes the
 * file.
 */
#include "tests/codec/AdpcmFixtures.h"

#include <sndfile.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <random>

#include "platform/Files.h"
#include "tests/sound/WaveChunks.h"
#include "tools/datakit/SndfileWriter.h"

std::string ScratchPath(const std::string& name) {
    return (std::filesystem::temp_directory_path() / (std::to_string(getpid()) + "-" + name))
        .string();
}

std::vector<std::int16_t> LivelySignal(int frames, int channels, unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> noise(-1.0, 1.0);
    std::vector<std::int16_t> samples;
    samples.reserve(static_cast<std::size_t>(frames) * channels);
    for (int i = 0; i < frames; ++i) {
        // Quarters of the signal: 0 and 3 are tones with noise, 1 stays silent, 2 is the square
        // wave.
        int part = i * 4 / frames;
        for (int c = 0; c < channels; ++c) {
            double value = 0;
            if (part == 0 || part == 3)
                value = 0.9 * std::sin(i * (0.05 + 0.03 * c)) + 0.4 * std::sin(i * 1.3) +
                        0.5 * noise(random);
            else if (part == 2)
                value = (i / (7 + c)) % 2 ? 1.0 : -1.0;
            // The tones and noise can add up to 1.8, which would not fit 16 bits without this.
            value = std::clamp(value * 32768.0, -32768.0, 32767.0);
            samples.push_back(static_cast<std::int16_t>(value));
        }
    }
    return samples;
}

bool WriteAdpcmWav(const std::string& path, int subtype, int channels, int rate,
                   const std::vector<std::int16_t>& samples, AdpcmWav& wav) {
    if (!WriteSndfile(path, samples, channels, rate, SF_FORMAT_WAV | subtype))
        return false;
    std::vector<std::uint8_t> bytes;
    if (!ReadDataFile(path, bytes))
        return false;
    // A failure before this point leaves the caller's wav untouched.
    wav = AdpcmWav{};
    // The decoders need nothing but "fmt " and "data".
    std::uint32_t formatSize = 0, dataSize = 0;
    std::size_t format = FindChunk(bytes, "fmt ", formatSize);
    std::size_t data = FindChunk(bytes, "data", dataSize);
    // Offset 0 means not found; a WAV file starts with its RIFF header, so no chunk's bytes can
    // begin there.
    if (!format || !data)
        return false;
    wav.format.assign(&bytes[format], &bytes[format] + formatSize);
    wav.data.assign(&bytes[data], &bytes[data] + dataSize);
    return formatSize > 0 && dataSize > 0;
}
