// Load time of three minutes of stereo music stored as IMA ADPCM and as MS ADPCM. The target is
// at least 100 times faster than real time: under 1.8 s for the three minutes.

#include <benchmark/benchmark.h>
#include <sndfile.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "sound/WaveData.h"

namespace {

// Synthesises the music, lets libsndfile encode it into a WAV file under /tmp, then times
// WaveData::LoadFile on that file. WriteMusic hands back the path, or an empty string when the
// file cannot be opened, which makes LoadMusic skip the run. Writing happens ahead of the timed
// loop, so it does not count. The two registrations differ in subtype and in the name that keeps
// their files apart.
constexpr int Rate = 44100;
constexpr int Seconds = 180;

std::string WriteMusic(int subtype, const char* name) {
    std::string path = std::string("/tmp/sound_bench_") + name + ".wav";
    SF_INFO info{};
    info.samplerate = Rate;
    info.channels = 2;
    info.format = SF_FORMAT_WAV | subtype;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file)
        return "";
    std::vector<std::int16_t> second(2 * Rate);
    for (int s = 0; s < Seconds; ++s) {
        for (int i = 0; i < Rate; ++i) {
            double t = s + static_cast<double>(i) / Rate;
            double chord = std::sin(2 * M_PI * 220 * t) + 0.5 * std::sin(2 * M_PI * 277 * t) +
                           0.3 * std::sin(2 * M_PI * (330 + 20 * std::sin(t)) * t);
            // The three sines sum to at most 1.8, so the peaks are 14400 here and 12600 on the
            // right, inside the 16-bit range.
            second[2 * i] = static_cast<std::int16_t>(8000 * chord);
            second[2 * i + 1] = static_cast<std::int16_t>(7000 * chord);
        }
        sf_writef_short(file, second.data(), Rate);
    }
    sf_close(file);
    return path;
}

void LoadMusic(benchmark::State& state, int subtype, const char* name) {
    std::string path = WriteMusic(subtype, name);
    if (path.empty()) {
        state.SkipWithError("libsndfile could not write the music file");
        return;
    }
    WaveData wave;
    for (auto _ : state) {
        if (!wave.LoadFile(path))
            state.SkipWithError("the file did not load");
        benchmark::DoNotOptimize(wave.data.data());
    }
    // Seconds of music loaded per second measured: a load taking 1.8 s gives 180 / 1.8 = 100, the
    // target.
    state.counters["times_real_time"] = benchmark::Counter(
        Seconds * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    std::remove(path.c_str());
}

}  // namespace

BENCHMARK_CAPTURE(LoadMusic, ImaAdpcm, SF_FORMAT_IMA_ADPCM, "ima")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LoadMusic, MsAdpcm, SF_FORMAT_MS_ADPCM, "ms")->Unit(benchmark::kMillisecond);
