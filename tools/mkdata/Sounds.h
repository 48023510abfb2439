#pragma once
// The set's sounds: the three music loops (compressed through libsndfile), the effects of the
// SYSTEM folder (16- and 8-bit PCM) and the cue sounds the animations name.

class Output;

void MakeMusic(Output& out);
void MakeEffects(Output& out);
void MakeCueSounds(Output& out);

// The file names of the cue sounds, relative to the AMK folder (UTF-8).
namespace cue {
inline const char* Bell = "鈴.wav";
inline const char* CatVoice = "STAND/ニャッ.wav";
inline const char* CatFidget = "STAND/ソワソワ.wav";
inline const char* CutIn = "SE_CUTIN.WAV";
inline const char* Win = "SE_WIN.WAV";
inline const char* RoundEnd = "SE_END.WAV";
inline const char* Start = "SE_START.WAV";
inline const char* Item = "SE_ITEM.WAV";
inline const char* Guard = "SE_GUARD.WAV";
inline const char* Pop = "SE_POP.WAV";
inline const char* Title = "SE_TITLE.WAV";
}  // namespace cue
