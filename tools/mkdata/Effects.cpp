// The effects of the SYSTEM folder and the cue sounds of the animations, all synthesised.

#include <cmath>

#include "tools/datakit/WavWriter.h"
#include "tools/mkdata/Output.h"
#include "tools/mkdata/Sounds.h"
#include "tools/mkdata/Synth.h"

namespace {

// A two-pole band-pass resonator, for the voice and the whoosh.
class Resonator {
  public:
    // Sets the coefficients only and leaves y1 and y2 alone, so a running filter can be retuned
    // between samples without losing its ringing; Whoosh depends on that.
    void Tune(double freq, double q) {
        double w = 2 * M_PI * freq / SynthRate;
        // The pole radius: for a positive freq and q it stays below 1, so the ringing dies away. A
        // larger q brings it nearer 1, which narrows the band and lengthens the ring.
        double r = std::exp(-w / (2 * q));
        a1 = 2 * r * std::cos(w);
        a2 = -r * r;
        // Offsets the growth of the resonance peak as r nears 1.
        gain = 1 - r;
    }
    float Run(float in) {
        double y = gain * in + a1 * y1 + a2 * y2;
        // y2 must take the old y1 before y1 is overwritten, or both would hold the newest output.
        y2 = y1;
        y1 = y;
        return static_cast<float>(y);
    }

  private:
    // With gain at 0, Run gives silence until Tune has been called.
    double a1 = 0, a2 = 0, gain = 0, y1 = 0, y2 = 0;
};

Mono Click(double pitch, std::uint32_t seed) {
    Mono out(static_cast<std::size_t>(0.08 * SynthRate));
    Noise noise(seed);
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / SynthRate;
        out[i] =
            static_cast<float>(noise.Next() * std::exp(-t * 400) * 0.5 +
                               std::sin(2 * M_PI * pitch * t) * std::exp(-t * 70) * 0.6 +
                               std::sin(2 * M_PI * pitch * 1.62 * t) * std::exp(-t * 90) * 0.3);
    }
    return out;
}

Mono CatVoice(double pitchScale, double seconds) {
    // "Nya": a buzzing source through two vowel formants, the pitch rising then falling.
    Mono out(static_cast<std::size_t>(seconds * SynthRate));
    // Both formants filter the same source side by side and are summed in the loop.
    Resonator f1, f2;
    f1.Tune(850, 6);
    f2.Tune(1650, 8);
    double phase = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / SynthRate;
        double u = t / seconds;
        // With pitchScale 1 this starts at 480 Hz, peaks near 953 Hz at u = 0.3125 and is back to
        // about 386 Hz at u = 0.625. From there min() holds the sine at zero and only the last
        // term goes on, down to 330 Hz.
        double pitch = pitchScale * (480 + 520 * std::sin(M_PI * std::min(1.0, u * 1.6)) - 150 * u);
        // Phase is summed in cycles, sample by sample, because the pitch moves: working it out as
        // pitch times t would make the wave jump at each change.
        phase += pitch / SynthRate;
        // The fraction of the phase, stretched from 0..1 to -1..1, is a sawtooth, rich enough in
        // overtones for the formants to pick from.
        float source = static_cast<float>(2 * (phase - std::floor(phase)) - 1);
        // A 30 ms attack, then a fall that reaches zero at the end. t stays below `seconds`, so
        // the base of the power is never negative, which would give NaN.
        double env = std::min(1.0, t / 0.03) * std::pow(1 - u, 1.5);
        // The "n" at the start: a closed, muffled tone that opens into the vowel.
        double open = std::min(1.0, t / 0.06);
        float v = f1.Run(source) * 1.6f + f2.Run(source) * static_cast<float>(open);
        out[i] = static_cast<float>(v * env * 2.5);
    }
    return out;
}

Mono Whoosh(double seconds) {
    Mono out(static_cast<std::size_t>(seconds * SynthRate));
    Noise noise(9);
    Resonator band;
    for (std::size_t i = 0; i < out.size(); ++i) {
        double u = static_cast<double>(i) / out.size();
        // Retuning costs an exponential and a cosine, so the band moves in steps of 64 samples.
        // Sample 0 is one of the steps, so the filter is tuned before its first use. The square
        // makes the rise slow at first: 400 Hz, 1150 Hz halfway, close to 3400 Hz at the end.
        if (i % 64 == 0)
            band.Tune(400 + 3000 * u * u, 2);
        // The half sine starts and ends at zero, so the noise has no hard edge.
        out[i] = band.Run(noise.Next()) * static_cast<float>(std::sin(M_PI * u) * 4);
    }
    return out;
}

Mono Sweep(double from, double to, double seconds) {
    Mono out(static_cast<std::size_t>(seconds * SynthRate));
    double phase = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        double u = static_cast<double>(i) / out.size();
        // The frequency is added up into a phase so that the glide stays smooth; from 300 to 1200
        // it passes 750 halfway.
        phase += (from + (to - from) * u) / SynthRate;
        out[i] = static_cast<float>(std::sin(2 * M_PI * phase) * std::sin(M_PI * u) * 0.8);
    }
    return out;
}

// `rate` only labels the samples in the header. Nothing is resampled, so a value other than the
// rate of the mix would change pitch and speed.
void Pcm16(Output& out, const std::string& name, const Mix& mix, int rate = SynthRate) {
    std::vector<std::uint8_t> bytes =
        WavBytes(WavPcm(static_cast<std::uint16_t>(mix.channels), static_cast<std::uint32_t>(rate),
                        16, WavSamples16(mix.Samples16(0.85))));
    out.Bytes(name, bytes);
}

}  // namespace

// Each block makes a Mix of so many channels and seconds, adds sounds by start time, gain and pan,
// and writes it out. The length has to cover the latest start plus that sound's duration.
void MakeEffects(Output& out) {
    {
        Mix m(1, 0.12);
        m.Add(0, Click(2100, 3), 1.0);
        Pcm16(out, "SYSTEM/G_TILE.WAV", m);
    }
    {
        // The sort: a ripple of clicks, stored as 8-bit PCM at 22050 Hz.
        Mix m(1, 0.45);
        // Eight clicks 40 ms apart, cycling through 1700, 1790 and 1880 Hz and fading from 0.8 to
        // 0.45. Each has its own noise seed. The last starts at 0.28 s and ends at 0.36 s, inside
        // the mix.
        for (int i = 0; i < 8; ++i)
            m.Add(i * 0.04, Click(1700 + 90 * (i % 3), 10 + i), 0.8 - i * 0.05);
        std::vector<std::int16_t> s16 = m.Samples16(0.85);
        std::vector<std::uint8_t> s8;
        // Keeping every second sample halves the rate, so the 22050 in the header holds only while
        // SynthRate is twice that. It also needs a mono mix: in a stereo one the step would drop a
        // channel. 8-bit WAV is unsigned with silence at 128, hence the shift: -32768 becomes 0, 0
        // becomes 128 and 32767 becomes 255.
        for (std::size_t i = 0; i < s16.size(); i += 2)
            s8.push_back(static_cast<std::uint8_t>((s16[i] >> 8) + 128));
        out.Bytes("SYSTEM/G_SORT.WAV", WavBytes(WavPcm(1, 22050, 8, s8)));
    }
    {
        Mix m(1, 1.4);
        const char* notes[] = {"C6", "E6", "G6", "C7"};
        for (int i = 0; i < 4; ++i)
            m.Add(i * 0.06, Bell(NoteFrequency(notes[i]), 1.1), 0.6);
        Pcm16(out, "SYSTEM/G_REACH.WAV", m);
    }
    {
        Mix m(1, 0.7);
        m.Add(0, Marimba(NoteFrequency("E6"), 0.4), 0.7);
        m.Add(0.11, Marimba(NoteFrequency("A6"), 0.5), 0.7);
        Pcm16(out, "SYSTEM/G_ACTION.WAV", m);
    }
    {
        Mix m(2, 3.0);
        m.Add(0, Bell(NoteFrequency("C5"), 2.8), 0.5, -0.3);
        m.Add(0.12, Bell(NoteFrequency("E5"), 2.6), 0.45, 0.3);
        m.Add(0.24, Bell(NoteFrequency("G5"), 2.5), 0.45, 0);
        m.Add(0.36, Bell(NoteFrequency("C6"), 2.4), 0.35, 0);
        Pcm16(out, "SYSTEM/N_NOTICE.WAV", m);
    }
}

void MakeCueSounds(Output& out) {
    // The cue constants hold bare file names; the folder is put in front here.
    auto write = [&](const char* name, const Mix& m) { Pcm16(out, std::string("AMK/") + name, m); };
    {
        Mix m(2, 1.6);
        const double tones[] = {2350, 2790, 2500, 3130, 2640};
        for (int i = 0; i < 5; ++i)
            m.Add(i * 0.07, Bell(tones[i], 1.2), 0.35, i % 2 ? 0.4 : -0.4);
        write(cue::Bell, m);
    }
    {
        Mix m(1, 0.4);
        m.Add(0, CatVoice(1.0, 0.32), 1.0);
        write(cue::CatVoice, m);
    }
    {
        // The second, lower call starts at 0.33 s, 50 ms after the first has ended.
        Mix m(1, 0.8);
        m.Add(0, CatVoice(0.8, 0.28), 0.8);
        m.Add(0.33, CatVoice(0.7, 0.36), 0.8);
        write(cue::CatFidget, m);
    }
    {
        Mix m(2, 1.0);
        // The drum and bell at 0.22 s come in while the whoosh is fading, so the hit overlaps its
        // tail.
        m.Add(0, Whoosh(0.3), 0.6);
        m.Add(0.22, Taiko(70, 0.7), 0.9);
        m.Add(0.22, Bell(NoteFrequency("A5"), 0.6), 0.25, 0.3);
        write(cue::CutIn, m);
    }
    {
        Mix m(2, 2.2);
        const char* notes[] = {"C5", "E5", "G5", "C6"};
        // The run moves across the stereo field from -0.3 to 0.3; its last note starts at 0.27 s,
        // ahead of the chord and drum at 0.4 s.
        for (int i = 0; i < 4; ++i)
            m.Add(i * 0.09, Marimba(NoteFrequency(notes[i]), 0.5), 0.6, -0.3 + i * 0.2);
        m.Add(0.4, Bell(NoteFrequency("C6"), 1.8), 0.45, -0.2);
        m.Add(0.4, Bell(NoteFrequency("E6"), 1.8), 0.4, 0.2);
        m.Add(0.4, Bell(NoteFrequency("G6"), 1.8), 0.35, 0);
        m.Add(0.4, Taiko(80, 0.8), 0.7);
        write(cue::Win, m);
    }
    {
        Mix m(2, 3.0);
        // 110 and 165 Hz stand 2 to 3, a pure fifth.
        m.Add(0, Bell(110, 2.9), 0.9);
        m.Add(0, Bell(165, 2.5), 0.4, 0.2);
        write(cue::RoundEnd, m);
    }
    {
        Mix m(2, 1.4);
        m.Add(0, Taiko(85, 0.6), 0.8);
        m.Add(0.18, Taiko(85, 0.6), 0.8);
        m.Add(0.36, Taiko(65, 0.9), 1.0);
        m.Add(0.36, Pluck(NoteFrequency("D5"), 1.0, 0.7), 0.5, -0.3);
        m.Add(0.36, Pluck(NoteFrequency("A5"), 1.0, 0.7), 0.5, 0.3);
        write(cue::Start, m);
    }
    {
        Mix m(2, 1.5);
        const char* notes[] = {"C6", "E6", "G6", "C7", "E7", "G7"};
        for (int i = 0; i < 6; ++i)
            m.Add(i * 0.05, Bell(NoteFrequency(notes[i]), 1.0), 0.35, -0.5 + i * 0.2);
        write(cue::Item, m);
    }
    {
        Mix m(2, 2.0);
        // The sweep is loudest at 0.25 s, so the chord at 0.3 s takes over as it fades.
        m.Add(0, Sweep(300, 1200, 0.5), 0.4);
        m.Add(0.3, Bell(NoteFrequency("A5"), 1.6), 0.4, -0.3);
        m.Add(0.3, Bell(NoteFrequency("E6"), 1.6), 0.4, 0.3);
        m.Add(0.3, Pad(NoteFrequency("A5"), 1.6), 0.4);
        write(cue::Guard, m);
    }
    {
        Mix m(1, 0.25);
        m.Add(0, Sweep(500, 1400, 0.12), 0.8);
        m.Add(0.05, Marimba(NoteFrequency("G6"), 0.2), 0.4);
        write(cue::Pop, m);
    }
    {
        Mix m(2, 2.4);
        m.Add(0, Whoosh(0.5), 0.3);
        m.Add(0.35, Bell(NoteFrequency("D5"), 2.0), 0.4, -0.3);
        m.Add(0.42, Bell(NoteFrequency("A5"), 2.0), 0.4, 0.3);
        m.Add(0.5, Bell(NoteFrequency("D6"), 1.9), 0.35, 0);
        write(cue::Title, m);
    }
}
