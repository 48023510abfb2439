// MST decoding throughput (bytes of decoded pixels per second): the plug-in's decoder beside a
// straightforward byte-at-a-time decoder, the same one appending each byte under the output
// buffer's lock, and memcpy of the same size, on a picture like the game's and a noisy one.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

#include "bench/plugin/StraightLzss.h"
#include "plugin/GrowBuffer.h"
#include "plugin/MstDecoder.h"
#include "tools/datakit/MstWriter.h"

namespace {

// Builds two test pictures, encodes each as MST and times several ways of turning the LZSS stream
// back into pixels. Picture makes a stream on first use, before the timed loop, and shares it
// among the benchmarks, having checked that the plug-in's decoder and the straightforward one
// agree. Each benchmark picks its picture by argument, 0 realistic or 1 noisy, and ends in Label,
// which reports the throughput.
constexpr int Width = 960;
constexpr int Height = 760;

// Takes the colour as 0xAARRGGBB and stores the bytes in the order R, G, B, A: 0xFF6080A0 becomes
// 60 80 A0 FF.
void Fill(std::vector<std::uint8_t>& rgba, int x, int y, std::uint32_t color) {
    std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * Width + x) * 4];
    p[0] = static_cast<std::uint8_t>(color >> 16);
    p[1] = static_cast<std::uint8_t>(color >> 8);
    p[2] = static_cast<std::uint8_t>(color);
    p[3] = static_cast<std::uint8_t>(color >> 24);
}

// Like the game's pictures: a banded backdrop, flat-coloured shapes with outlines, a shaded
// figure with a little grain, and transparent margins.
std::vector<std::uint8_t> RealisticPicture() {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(Width) * Height * 4);
    // A fixed seed gives the same picture, and so the same stream, on every run.
    std::mt19937 random(7);
    for (int y = 0; y < Height; ++y) {
        for (int x = 0; x < Width; ++x) {
            // Six rows share a colour, which gives long repeats. The last band is 759 / 6 = 126,
            // where red is 48 + 63 = 111, green 96 + 42 = 138 and blue 192 - 31 = 161, so no
            // channel spills into its neighbour.
            std::uint32_t band = static_cast<std::uint32_t>(y / 6);
            std::uint32_t color =
                0xFF000000u | (0x30 + band / 2) << 16 | (0x60 + band / 3) << 8 | (0xC0 - band / 4);
            int dx = x - 480, dy = y - 400;
            // Squared distance from the figure's centre, compared with squared radii to avoid a
            // square root. The tests below run in order of precedence: margin, figure, tiles,
            // stripes, then the backdrop.
            int r2 = dx * dx + dy * dy;
            if (x < 40 || x >= Width - 40) {
                color = 0;  // transparent margin
            } else if (r2 < 200 * 200) {
                bool outline = r2 > 196 * 196;
                // Inside the circle dy runs from -199 to 199, so the shade falls from 224 at the
                // top to 125 at the bottom; even with the largest grain, 5, red stays within a
                // byte.
                std::uint32_t shade = static_cast<std::uint32_t>(0xE0 - (dy + 200) / 4);
                // About one pixel in 16 draws a second random number for its grain, which is added
                // to red alone.
                std::uint32_t grain = (random() % 16 == 0) ? random() % 6 : 0;
                color = outline ? 0xFF202020u
                                : 0xFF000000u | (shade + grain) << 16 | (shade * 3 / 4) << 8 |
                                      (shade / 2);
            } else if ((x / 120 + y / 95) % 5 == 0) {
                color = 0xFF6080A0u;
            } else if (y > 650 && (x / 16) % 2 == 0) {
                color = 0xFFF0E0C0u;
            }
            Fill(rgba, x, y, color);
        }
    }
    return rgba;
}

// Like a photograph: smooth gradients under per-pixel noise, so that few matches are found.
std::vector<std::uint8_t> NoisyPicture() {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(Width) * Height * 4);
    std::mt19937 random(11);
    for (int y = 0; y < Height; ++y) {
        for (int x = 0; x < Width; ++x) {
            // One random number serves all three channels, each taking its own four bits as noise
            // from 0 to 15.
            std::uint32_t n = random();
            // The mask keeps an overflow out of the other channels: at x = 959 the gradient is
            // 254, and noise of 15 makes 269, which wraps to 13.
            std::uint32_t r = (x * 255 / Width + (n & 15)) & 0xFF;
            std::uint32_t g = (y * 255 / Height + (n >> 4 & 15)) & 0xFF;
            std::uint32_t b = ((x + y) * 255 / (Width + Height) + (n >> 8 & 15)) & 0xFF;
            Fill(rgba, x, y, 0xFF000000u | r << 16 | g << 8 | b);
        }
    }
    return rgba;
}

struct Stream {
    std::vector<std::uint8_t> bytes;  // the LZSS stream of the file
    std::vector<std::uint8_t> decoded;
};

// Only 0 and 1 are valid, as the index goes straight into an array of two. An empty bytes vector
// marks a stream not built yet.
const Stream& Picture(int which) {
    static Stream streams[2];
    Stream& s = streams[which];
    if (s.bytes.empty()) {
        std::vector<std::uint8_t> file =
            EncodeMst(Width, Height, which == 0 ? RealisticPicture() : NoisyPicture());
        // The decoders take the bare LZSS stream, so the file's header is cut off.
        s.bytes.assign(file.begin() + MstHeaderSize, file.end());
        s.decoded = DecodeLzssStraight(s.bytes.data(), s.bytes.size());
        MstDecoder check;
        // The sizes are compared before the bytes, so memcmp never reads past the shorter output.
        // A mismatch aborts the program, since timing decoders that disagree would mean nothing.
        if (!check.DecodeStream(s.bytes.data(), s.bytes.size(), s.decoded.size()) ||
            static_cast<std::size_t>(check.output.Used()) != s.decoded.size() ||
            std::memcmp(check.output.Data(), s.decoded.data(), s.decoded.size()) != 0) {
            std::fprintf(stderr, "the decoders disagree\n");
            std::abort();
        }
    }
    return s;
}

// Called after the timed loop, when the iteration count is final. Bytes are counted decoded, not
// compressed, which makes the rates comparable with memcpy. The percentage is rounded down: 700000
// bytes for 2000000 decoded gives 35% of raw.
void Label(benchmark::State& state, const Stream& s) {
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * s.decoded.size()));
    state.SetLabel((state.range(0) == 0 ? "realistic, " : "noisy, ") +
                   std::to_string(s.bytes.size() * 100 / s.decoded.size()) + "% of raw");
}

void BM_MstDecoder(benchmark::State& state) {
    const Stream& s = Picture(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // A new decoder each pass, so the cost of obtaining its output memory is part of the time.
        MstDecoder decoder;
        decoder.DecodeStream(s.bytes.data(), s.bytes.size(), s.decoded.size());
        benchmark::DoNotOptimize(decoder.output.Data());
    }
    Label(state, s);
}

void BM_StraightDecoder(benchmark::State& state) {
    const Stream& s = Picture(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // The vector starts empty and grows by push_back, so its reallocations are timed too.
        std::vector<std::uint8_t> out = DecodeLzssStraight(s.bytes.data(), s.bytes.size());
        benchmark::DoNotOptimize(out.data());
    }
    Label(state, s);
}

// The straightforward decoder as first written for the plug-in: every byte appended on its own
// under the output buffer's lock.
void BM_LockedByteDecoder(benchmark::State& state) {
    const Stream& s = Picture(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        GrowBuffer out;
        out.SetStep(256000);
        DecodeLzssBytewise(s.bytes.data(), s.bytes.size(),
                           [&](std::uint8_t c) { out.Append(&c, 1); });
        benchmark::DoNotOptimize(out.Data());
    }
    Label(state, s);
}

void BM_Memcpy(benchmark::State& state) {
    const Stream& s = Picture(static_cast<int>(state.range(0)));
    // Allocated once outside the loop, unlike the decoders' outputs, so this measures the copy
    // alone.
    std::vector<std::uint8_t> to(s.decoded.size());
    for (auto _ : state) {
        std::memcpy(to.data(), s.decoded.data(), s.decoded.size());
        benchmark::DoNotOptimize(to.data());
        // Makes the compiler treat the copied bytes as observed, so it cannot drop the repeated
        // copies.
        benchmark::ClobberMemory();
    }
    Label(state, s);
}

BENCHMARK(BM_MstDecoder)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StraightDecoder)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LockedByteDecoder)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Memcpy)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
