// Decoding three minutes of stereo 44.1 kHz IMA ADPCM and MS ADPCM, block by block: the
// built-in decoders against FFmpeg's (which also pay for turning planar output interleaved).

#include <benchmark/benchmark.h>
#include <sndfile.h>

#include <cstdio>
#include <map>

#include "platform/WaveFormat.h"
#include "platform/codec/Adpcm.h"
#include "tests/codec/AdpcmFixtures.h"
#include "tests/codec/FfmpegAdpcm.h"

namespace {

// Times two ADPCM decoders over the same encoded music. Music encodes a signal once per subtype
// and keeps it, so BuiltIn and Ffmpeg read identical bytes. Each parses the format before its
// timed loop, and each iteration then walks the whole data one block at a time.
constexpr int Rate = 44100;
constexpr int Seconds = 180;

// The entry stays in the map even when encoding fails, as an empty AdpcmWav, so a failure is not
// retried. Map nodes do not move, so a returned reference survives the later insertion of another
// subtype.
const AdpcmWav& Music(int subtype) {
    static std::map<int, AdpcmWav> made;
    auto found = made.find(subtype);
    if (found != made.end())
        return found->second;
    AdpcmWav& wav = made[subtype];
    std::string path = "/tmp/codec_bench.wav";
    if (!WriteAdpcmWav(path, subtype, 2, Rate, LivelySignal(Rate * Seconds, 2, 5), wav))
        wav = AdpcmWav{};
    std::remove(path.c_str());
    return wav;
}

void BuiltIn(benchmark::State& state, int subtype) {
    const AdpcmWav& wav = Music(subtype);
    AdpcmFormat format;
    if (!ReadAdpcmFormat(wav.format.data(), wav.format.size(), format)) {
        state.SkipWithError("format refused");
        return;
    }
    // Room for one full block of interleaved samples; every block overwrites the last.
    std::vector<std::int16_t> out(AdpcmFramesPerBlock(format) * format.channels);
    for (auto _ : state) {
        std::size_t frames = 0;
        for (std::size_t at = 0; at < wav.data.size(); at += format.blockAlign) {
            // The final block may be short: 5000 bytes with a blockAlign of 2048 decode as 2048,
            // 2048 and 904.
            std::size_t bytes = std::min<std::size_t>(format.blockAlign, wav.data.size() - at);
            frames += DecodeAdpcmBlock(format, &wav.data[at], bytes, out.data());
        }
        benchmark::DoNotOptimize(frames);
        benchmark::DoNotOptimize(out.data());
    }
}

void Ffmpeg(benchmark::State& state, int subtype) {
    const AdpcmWav& wav = Music(subtype);
    // Built outside the loop, so setting up the decoder is not timed.
    FfmpegAdpcm reference(wav.format.data(), wav.format.size());
    std::size_t align = ReadWaveFormat(wav.format.data(), wav.format.size()).blockAlign;
    std::vector<std::int16_t> out;
    for (auto _ : state) {
        std::size_t samples = 0;
        for (std::size_t at = 0; at < wav.data.size(); at += align) {
            std::size_t bytes = std::min(align, wav.data.size() - at);
            reference.Decode(&wav.data[at], bytes, out);
            samples += out.size();
        }
        benchmark::DoNotOptimize(samples);
    }
}

}  // namespace

BENCHMARK_CAPTURE(BuiltIn, ImaAdpcm, SF_FORMAT_IMA_ADPCM)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Ffmpeg, ImaAdpcm, SF_FORMAT_IMA_ADPCM)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BuiltIn, MsAdpcm, SF_FORMAT_MS_ADPCM)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Ffmpeg, MsAdpcm, SF_FORMAT_MS_ADPCM)->Unit(benchmark::kMillisecond);
