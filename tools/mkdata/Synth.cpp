/*
 * Instruments compute their waveform sample by sample at SynthRate and return it as a Mono buffer,
 * which Mix::Add sums onto a timeline. Noise comes from seeded generators, so a repeated run gives
 * the same samples. For a loop, add every note first, then call FoldLoop, then Samples16: the fold
 * raises levels where tails overlap the start, and the final scaling has to see those sums.
 */
#include "tools/mkdata/Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

// A linear congruential step that relies on 32-bit wraparound. The lowest bits of such a generator
// repeat quickly, so bits 8 to 23 are used; 0..65535 maps to -1 up to just under 1.
float Noise::Next() {
    state = state * 1664525u + 1013904223u;
    return static_cast<float>((state >> 8) & 0xFFFF) / 32768.0f - 1.0f;
}

double NoteFrequency(double midi) {
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// The name must start with a capital A to G. "F#3" gives 5 + 1 + 12 * (3 + 1) = 54, and "Bb4"
// gives 11 - 1 + 60 = 70. A missing octave reads as 0.
int NoteMidi(const std::string& name) {
    static const int base[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    int n = base[name[0] - 'A'];
    std::size_t i = 1;
    if (i < name.size() && name[i] == '#')
        ++n, ++i;
    else if (i < name.size() && name[i] == 'b')
        --n, ++i;
    return n + 12 * (std::atoi(name.c_str() + i) + 1);
}

double NoteFrequency(const std::string& name) {
    return NoteFrequency(NoteMidi(name));
}

namespace {

std::size_t Length(double seconds) {
    return static_cast<std::size_t>(seconds * SynthRate);
}

// A short linear fade at both ends so no note clicks.
void Edges(Mono& s, double attack = 0.002, double release = 0.01) {
    // Capping the ramps at the sound's length keeps very short sounds in bounds; where the two
    // ramps overlap, both apply.
    std::size_t a = std::min(s.size(), Length(attack)), r = std::min(s.size(), Length(release));
    for (std::size_t i = 0; i < a; ++i)
        s[i] *= static_cast<float>(i) / a;
    for (std::size_t i = 0; i < r; ++i)
        s[s.size() - 1 - i] *= static_cast<float>(i) / r;
}

}  // namespace

Mono Pluck(double freq, double seconds, double brightness) {
    // Karplus-Strong: a burst of noise circulating in a delay line with a damped average.
    Mono out(Length(seconds));
    // The period is cut to whole samples, 100 for 440 Hz, so high notes are tuned more coarsely.
    // At least two cells are needed for the averaging to have a neighbour.
    std::size_t period = std::max<std::size_t>(2, static_cast<std::size_t>(SynthRate / freq));
    std::vector<float> line(period);
    Noise noise(static_cast<std::uint32_t>(freq * 100));
    float last = 0;
    for (float& v : line) {
        float n = noise.Next();
        // A one-pole low-pass on the burst: brightness 1 keeps the raw noise, while values near 0
        // dull and weaken it.
        last = static_cast<float>(brightness) * n + (1 - static_cast<float>(brightness)) * last;
        v = last;
    }
    double decay = 0.996;
    for (std::size_t i = 0; i < out.size(); ++i) {
        std::size_t k = i % period;
        float next = line[(k + 1) % period];
        out[i] = line[k];
        // Every trip round the line averages neighbours and loses 0.4 percent, so high partials
        // fade before the fundamental.
        line[k] = static_cast<float>(decay * 0.5 * (line[k] + next));
    }
    Edges(out);
    return out;
}

Mono Bell(double freq, double seconds) {
    // Inharmonic partials, the higher ones dying sooner.
    const double ratio[] = {1.0, 2.0, 2.76, 5.4, 8.93};
    const double amp[] = {1.0, 0.6, 0.45, 0.25, 0.12};
    Mono out(Length(seconds));
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / SynthRate;
        double v = 0;
        for (int p = 0; p < 5; ++p)
            v += amp[p] * std::exp(-t * (1.6 + p * 1.8)) * std::sin(2 * M_PI * freq * ratio[p] * t);
        // The amplitudes sum to 2.42, so the factor 0.4 keeps the peak below 1.
        out[i] = static_cast<float>(v * 0.4);
    }
    Edges(out, 0.001, 0.05);
    return out;
}

Mono Marimba(double freq, double seconds) {
    Mono out(Length(seconds));
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / SynthRate;
        // The overtone decays at 25 against 7 for the fundamental, so it is heard only as the
        // knock of the mallet.
        double v = std::exp(-t * 7) * std::sin(2 * M_PI * freq * t) +
                   0.3 * std::exp(-t * 25) * std::sin(2 * M_PI * freq * 3.93 * t);
        out[i] = static_cast<float>(v * 0.6);
    }
    Edges(out, 0.001, 0.02);
    return out;
}

Mono Bass(double freq, double seconds) {
    Mono out(Length(seconds));
    double phase = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / SynthRate;
        phase += freq / SynthRate;
        // Phase counts cycles. Its distance from the nearest whole number, 0 to 0.5, is stretched
        // to a triangle from -1 to 1.
        double tri = 4 * std::abs(phase - std::floor(phase + 0.5)) - 1;
        double sine = std::sin(2 * M_PI * phase);
        out[i] = static_cast<float>((0.6 * sine + 0.4 * tri) * std::exp(-t * 2.5) * 0.8);
    }
    Edges(out, 0.004, 0.03);
    return out;
}

Mono Pad(double freq, double seconds) {
    Mono out(Length(seconds));
    const double detune[] = {-0.006, 0.0, 0.007};
    double lp = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / SynthRate;
        double v = 0;
        for (double d : detune) {
            double ph = freq * (1 + d) * t;
            v += 2 * (ph - std::floor(ph)) - 1;
        }
        // Three slightly detuned saws beat against each other; this low-pass, at roughly 430 Hz,
        // takes off their buzz.
        lp += 0.06 * (v / 3 - lp);
        // The envelope starts at zero and falls to about zero at the end, so Edges is not needed.
        double env = std::min(1.0, t / 0.4) * std::min(1.0, (seconds - t) / 0.5);
        out[i] = static_cast<float>(lp * env * 0.5);
    }
    return out;
}

Mono Kick() {
    Mono out(Length(0.3));
    double phase = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / SynthRate;
        // The pitch drops from 160 towards 50 Hz. Phase is accumulated because multiplying a
        // changing frequency by t would bend the pitch wrongly.
        phase += (50 + 110 * std::exp(-t * 30)) / SynthRate;
        out[i] = static_cast<float>(std::sin(2 * M_PI * phase) * std::exp(-t * 9));
    }
    Edges(out, 0.0005, 0.02);
    return out;
}

Mono HiHat(double seconds, std::uint32_t seed) {
    Mono out(Length(seconds));
    Noise noise(seed);
    float prev = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / SynthRate;
        float n = noise.Next();
        float high = n - prev;  // a first difference keeps the hiss and drops the body
        prev = n;
        out[i] = static_cast<float>(high * std::exp(-t * 40) * 0.35);
    }
    Edges(out, 0.0005, 0.005);
    return out;
}

Mono Snare(std::uint32_t seed) {
    Mono out(Length(0.25));
    Noise noise(seed);
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / SynthRate;
        out[i] = static_cast<float>((noise.Next() * 0.6 + std::sin(2 * M_PI * 190 * t) * 0.5) *
                                    std::exp(-t * 18) * 0.6);
    }
    Edges(out, 0.0005, 0.01);
    return out;
}

Mono Taiko(double freq, double seconds) {
    Mono out(Length(seconds));
    Noise noise(77);
    double phase = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / SynthRate;
        // The pitch starts at 1.5 times `freq` and settles onto it.
        phase += freq * (1 + 0.5 * std::exp(-t * 20)) / SynthRate;
        out[i] = static_cast<float>(
            (std::sin(2 * M_PI * phase) + 0.25 * noise.Next() * std::exp(-t * 60)) *
            std::exp(-t * 5));
    }
    Edges(out, 0.0005, 0.03);
    return out;
}

Mix::Mix(int ch, double seconds) : channels(ch), data(Length(seconds) * ch) {}

void Mix::Add(double at, const Mono& sound, double gain, double pan) {
    std::size_t start = Length(at);
    // Equal-power panning: the squares of both gains sum to gain squared, so the centre gives each
    // side about 0.707.
    double left = gain * std::sqrt((1 - pan) / 2), right = gain * std::sqrt((1 + pan) / 2);
    std::size_t frames = data.size() / channels;
    // Whatever runs past the end is cut, so a mix to be folded must be longer than its loop to
    // hold the tails.
    for (std::size_t i = 0; i < sound.size() && start + i < frames; ++i) {
        if (channels == 1) {
            data[start + i] += static_cast<float>(sound[i] * gain);
        } else {
            data[(start + i) * 2] += static_cast<float>(sound[i] * left);
            data[(start + i) * 2 + 1] += static_cast<float>(sound[i] * right);
        }
    }
}

void Mix::FoldLoop(double loopSeconds) {
    // A whole number of frames keeps left and right apart in the fold. With an 8 second loop, the
    // sample at 9 seconds lands on 1 second; longer tails wrap repeatedly. The loop must not be
    // zero samples long.
    std::size_t loop = Length(loopSeconds) * channels;
    for (std::size_t i = loop; i < data.size(); ++i)
        data[i % loop] += data[i];
    data.resize(loop);
}

std::vector<std::int16_t> Mix::Samples16(double peak) const {
    // The tiny floor avoids dividing by zero on a silent mix. At peak 0.9 the loudest sample
    // becomes 29490; a peak above 1 would overflow 16 bits.
    float most = 1e-6f;
    for (float v : data)
        most = std::max(most, std::abs(v));
    double scale = peak * 32767 / most;
    std::vector<std::int16_t> out(data.size());
    for (std::size_t i = 0; i < data.size(); ++i)
        out[i] = static_cast<std::int16_t>(std::lround(data[i] * scale));
    return out;
}
