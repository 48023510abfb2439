#pragma once
// A small synthesiser for the set's music and effects: instruments rendered as mono float
// samples, a stereo mix buffer, and the seamless fold of a loop's tail onto its start.

#include <cstdint>
#include <string>
#include <vector>

constexpr int SynthRate = 44100;

using Mono = std::vector<float>;

// Deterministic noise in -1..1 (the same stream on every run for the same seed).
class Noise {
  public:
    explicit Noise(std::uint32_t seed) : state(seed) {}
    float Next();

  private:
    std::uint32_t state;
};

double NoteFrequency(double midi);
// A note name such as "D5", "F#3" or "Bb4" as a MIDI number, and as a frequency.
int NoteMidi(const std::string& name);
double NoteFrequency(const std::string& name);

// Instruments: one note each, `seconds` long including the decay.
Mono Pluck(double freq, double seconds, double brightness = 0.5);  // koto-like string
Mono Bell(double freq, double seconds);
Mono Marimba(double freq, double seconds);
Mono Bass(double freq, double seconds);
Mono Pad(double freq, double seconds);  // soft sustained chord tone, with attack and release
Mono Kick();
Mono HiHat(double seconds, std::uint32_t seed);
Mono Snare(std::uint32_t seed);
Mono Taiko(double freq, double seconds);

class Mix {
  public:
    Mix(int channels, double seconds);
    // Adds `sound` at `at` seconds, with `pan` from -1 (left) to 1 (right).
    void Add(double at, const Mono& sound, double gain, double pan = 0);
    // Folds everything after `loopSeconds` back onto the start and cuts the rest, so that the
    // end runs into the beginning without a seam.
    void FoldLoop(double loopSeconds);
    // Scales to the given peak and returns interleaved 16-bit samples.
    std::vector<std::int16_t> Samples16(double peak = 0.9) const;

    int channels;
    std::vector<float> data;  // interleaved
};
