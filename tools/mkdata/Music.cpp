// The three music loops. Each is an exact number of bars; the tails of the last notes are folded
// onto the start so that the loop runs on without a seam.

#include <sndfile.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "tools/datakit/SndfileWriter.h"
#include "tools/mkdata/Output.h"
#include "tools/mkdata/Sounds.h"
#include "tools/mkdata/Synth.h"

namespace {

using Instrument = Mono (*)(double freq, double seconds);

Mono PluckBright(double f, double s) {
    return Pluck(f, s, 0.7);
}
Mono PluckSoft(double f, double s) {
    return Pluck(f, s, 0.35);
}

struct Track {
    Instrument instrument;
    double ring;  // seconds each note sounds beyond its written length
    double gain;
    double pan;
};

// Notes written as "D5/2" (a pitch and its length in eighths, 1 when left out), "A3+E4/4" for
// a chord and "./2" for a rest.
void Play(Mix& mix, double bpm, double startEighth, const std::string& notes, const Track& track) {
    double eighth = 30.0 / bpm;
    double at = startEighth;
    std::istringstream in(notes);
    std::string token;
    while (in >> token) {
        std::size_t slash = token.find('/');
        double length = slash == std::string::npos ? 1 : std::atof(token.c_str() + slash + 1);
        std::string pitches = token.substr(0, slash);
        if (pitches != ".") {
            std::size_t from = 0;
            while (from <= pitches.size()) {
                std::size_t plus = pitches.find('+', from);
                std::string pitch = pitches.substr(from, plus - from);
                Mono sound = track.instrument(NoteFrequency(pitch), length * eighth + track.ring);
                mix.Add(at * eighth, sound, track.gain, track.pan);
                if (plus == std::string::npos)
                    break;
                from = plus + 1;
            }
        }
        at += length;
    }
}

// Drums from a pattern of one letter per sixteenth: k kick, s snare, h hat, o open hat,
// t taiko, '.' nothing; repeated `bars` times.
void Drums(Mix& mix, double bpm, const std::string& pattern, int bars, double gain) {
    double sixteenth = 15.0 / bpm;
    std::uint32_t seed = 1;
    for (int bar = 0; bar < bars; ++bar) {
        for (std::size_t i = 0; i < pattern.size(); ++i) {
            double at = (bar * pattern.size() + i) * sixteenth;
            double pan = (i % 4 == 2) ? 0.3 : -0.1;
            switch (pattern[i]) {
                case 'k':
                    mix.Add(at, Kick(), gain * 0.9);
                    break;
                case 's':
                    mix.Add(at, Snare(seed++), gain * 0.5, 0.1);
                    break;
                case 'h':
                    mix.Add(at, HiHat(0.05, seed++), gain * 0.5, pan);
                    break;
                case 'o':
                    mix.Add(at, HiHat(0.2, seed++), gain * 0.45, pan);
                    break;
                case 't':
                    mix.Add(at, Taiko(90, 0.8), gain * 0.8);
                    break;
                default:
                    break;
            }
        }
    }
}

double LoopSeconds(double bpm, int bars) {
    return bars * 4 * 60.0 / bpm;
}

std::vector<std::int16_t> Title() {
    // D major pentatonic, unhurried: a koto-like melody over marimba and a soft bass.
    const double bpm = 100;
    const int bars = 8;
    Mix mix(2, LoopSeconds(bpm, bars) + 3);
    Play(mix, bpm, 0,
         "A4/2 B4/2 D5/3 E5 D5/2 B4/2 A4/4 G4/2 A4/2 B4/2 D5/2 E5/6 D5/2 "
         "E5/2 G5/2 A5/3 G5 E5/2 D5/2 B4/4 A4/2 B4/2 D5/2 B4/2 A4/8",
         {PluckBright, 1.2, 0.55, -0.15});
    Play(mix, bpm, 0,
         "D4 A4 D5 A4 F#4 A4 D5 A4 B3 F#4 B4 F#4 D4 F#4 B4 F#4 G3 D4 G4 D4 B3 D4 G4 D4 "
         "A3 E4 A4 E4 C#4 E4 A4 E4 "
         "D4 A4 D5 A4 F#4 A4 D5 A4 B3 F#4 B4 F#4 D4 F#4 B4 F#4 G3 D4 G4 D4 A3 E4 A4 E4 "
         "D4 A4 D5 A4 F#4 A4 D5/2",
         {Marimba, 0.5, 0.28, 0.35});
    Play(mix, bpm, 0,
         "D2/3 D2 A2/2 D2/2 B1/3 B1 F#2/2 B1/2 G2/3 G2 D2/2 G2/2 A2/3 A2 E2/2 A2/2 "
         "D2/3 D2 A2/2 D2/2 B1/3 B1 F#2/2 B1/2 G2/3 G2 A2/2 A2/2 D2/4 A1/4",
         {Bass, 0.1, 0.7, 0});
    Drums(mix, bpm, "t.h.h.h.k.h.h.hh", bars, 0.5);
    mix.FoldLoop(LoopSeconds(bpm, bars));
    return mix.Samples16(0.8);
}

std::vector<std::int16_t> Game() {
    // A minor pentatonic with a bouncing bass: light, steady, and easy to hear for long.
    const double bpm = 126;
    const int bars = 16;
    Mix mix(2, LoopSeconds(bpm, bars) + 3);
    const std::string phrase =
        "E5/2 G5 E5 D5/2 C5/2 A4/3 C5 D5/4 E5/2 D5 C5 A4/2 G4/2 A4/8 "
        "C5/2 D5 E5 G5/2 E5/2 D5/3 E5 C5/4 D5/2 C5 A4 G4/2 E4/2 A4/8 ";
    Play(mix, bpm, 0, phrase + phrase, {Marimba, 0.5, 0.5, -0.2});
    Play(mix, bpm, 64,
         "A5/2 G5/2 E5/4 G5/2 A5/2 C6/4 A5/2 G5/2 E5/2 D5/2 E5/8 "
         "G5/2 E5/2 D5/4 C5/2 D5/2 E5/4 D5/2 C5/2 A4/2 G4/2 A4/8",
         {PluckSoft, 1.0, 0.35, 0.3});
    std::string chords;
    for (int r = 0; r < 4; ++r)
        chords += "A3+C4+E4/8 F3+A3+C4/8 G3+B3+D4/8 E3+G3+B3/8 ";
    Play(mix, bpm, 0, chords, {Pad, 0.3, 0.16, 0.1});
    std::string bass;
    for (int r = 0; r < 4; ++r)
        bass += "A2/2 . A2 E2/2 G2/2 F2/2 . F2 C3/2 A2/2 G2/2 . G2 D3/2 B2/2 E2/2 . E2 G2/2 B2/2 ";
    Play(mix, bpm, 0, bass, {Bass, 0.05, 0.75, 0});
    Drums(mix, bpm, "k.h.s.hhk.hks.ho", bars, 0.55);
    mix.FoldLoop(LoopSeconds(bpm, bars));
    return mix.Samples16(0.8);
}

std::vector<std::int16_t> Clear() {
    // C major, slow and warm: bells over a pad, for the ending.
    const double bpm = 84;
    const int bars = 8;
    Mix mix(2, LoopSeconds(bpm, bars) + 4);
    Play(mix, bpm, 0,
         "E5/2 G5/2 C6/4 B5/2 G5/2 A5/4 G5/2 E5/2 D5/2 E5/2 G5/8 "
         "A5/2 G5/2 E5/4 D5/2 E5/2 G5/4 E5/2 D5/2 C5/2 D5/2 C5/8",
         {Bell, 1.5, 0.5, -0.1});
    Play(mix, bpm, 0,
         "C3+G3+E4/8 A2+E3+C4/8 F2+C3+A3/8 G2+D3+B3/8 "
         "C3+G3+E4/8 A2+E3+C4/8 F2+C3+A3/8 G2+D3+B3/4 C3+G3+C4/4",
         {Pad, 0.4, 0.3, 0.1});
    Play(mix, bpm, 0,
         "C4 E4 G4 E4 C4 E4 G4 E4 A3 C4 E4 C4 A3 C4 E4 C4 F3 A3 C4 A3 F3 A3 C4 A3 "
         "G3 B3 D4 B3 G3 B3 D4 B3 C4 E4 G4 E4 C4 E4 G4 E4 A3 C4 E4 C4 A3 C4 E4 C4 "
         "F3 A3 C4 A3 F3 A3 C4 A3 G3 B3 D4 B3 C4 E4 G4/2",
         {PluckSoft, 0.8, 0.25, 0.4});
    Drums(mix, bpm, "k.......k...h...", bars, 0.35);
    mix.FoldLoop(LoopSeconds(bpm, bars));
    return mix.Samples16(0.8);
}

}  // namespace

void MakeMusic(Output& out) {
    // The title and the ending in IMA ADPCM, the match in Microsoft ADPCM: both of the
    // codec layer's ADPCM roads are used.
    struct Piece {
        const char* name;
        std::vector<std::int16_t> samples;
        int subtype;
    };
    Piece pieces[] = {{"SYSTEM/BGM_TITLE.WAV", Title(), SF_FORMAT_IMA_ADPCM},
                      {"SYSTEM/BGM_GAME.WAV", Game(), SF_FORMAT_MS_ADPCM},
                      {"SYSTEM/BGM_CLEAR.WAV", Clear(), SF_FORMAT_IMA_ADPCM}};
    for (const Piece& piece : pieces) {
        std::string path = out.NewGameFile(piece.name);
        out.Check(WriteSndfile(path, piece.samples, 2, SynthRate, SF_FORMAT_WAV | piece.subtype),
                  path);
    }
}
