// Seeds for the WAV reader: PCM files and odd layouts from the data kit, and wide, float and
// compressed files from libsndfile. Usage: seed_sound_wave <folder>

#include <sndfile.h>

#include <cmath>
#include <string>
#include <vector>

#include "fuzz/SeedFolder.h"
#include "tools/datakit/SndfileWriter.h"
#include "tools/datakit/WavWriter.h"

namespace {

// Returns frames * channels interleaved samples, with the same value in each channel of a frame.
std::vector<std::int16_t> Signal(int frames, int channels) {
    std::vector<std::int16_t> out;
    for (int i = 0; i < frames; ++i) {
        // The two sines together stay within 12000 either way, so the cast to 16 bits cannot
        // overflow.
        auto value =
            static_cast<std::int16_t>(9000 * std::sin(i * 0.07) + 3000 * std::sin(i * 0.3));
        for (int c = 0; c < channels; ++c)
            out.push_back(value);
    }
    return out;
}

// libsndfile takes container and sample coding in one format value, hence the OR.
void WriteCoded(const std::string& path, int subtype, int channels, int rate) {
    WriteSndfile(path, Signal(1200, channels), channels, rate, SF_FORMAT_WAV | subtype);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string folder = SeedFolder(argc, argv);
    // 200 stereo frames make 400 samples; the mono file below reads the same bytes as 400 frames.
    std::vector<std::uint8_t> pcm = WavSamples16(Signal(200, 2));
    WriteWav(folder + "/pcm16.wav", WavPcm(2, 44100, 16, pcm));
    WriteWav(folder + "/pcm8.wav", WavPcm(1, 8000, 8, std::vector<std::uint8_t>(300, 0x90)));
    WavFile odd = WavPcm(1, 22050, 16, pcm);
    odd.riff = "riff";
    odd.chunks.insert(odd.chunks.begin() + 1, WavChunk{"LIST", {'a', 'b', 'c'}, std::nullopt});
    // Also inserted at position 1, so this chunk lands ahead of LIST.
    odd.chunks.insert(odd.chunks.begin() + 1, WavFactChunk(100));
    WriteWav(folder + "/layout.wav", odd);
    // An odd chunk as standard writers pad it.
    WavFile padded = WavPcm(2, 22050, 16, pcm);
    // Four bytes are stored but 3 declared, because RIFF leaves the pad byte out of a chunk's
    // size.
    padded.chunks.insert(padded.chunks.begin() + 1, WavChunk{"LIST", {'a', 'b', 'c', 0}, 3});
    WriteWav(folder + "/padded.wav", padded);
    WriteSndfile(folder + "/float-ext.wav", Signal(300, 2), 2, 48000,
                 SF_FORMAT_WAVEX | SF_FORMAT_FLOAT);
    // GSM 6.10 in WAV is mono only. Its blocks hold 320 frames, so 1200 frames end in a partly
    // used fourth block.
    const struct {
        const char* name;
        int subtype;
        int channels;
        int rate;
    } coded[] = {
        {"ima", SF_FORMAT_IMA_ADPCM, 2, 22050}, {"ms", SF_FORMAT_MS_ADPCM, 1, 11025},
        {"gsm", SF_FORMAT_GSM610, 1, 8000},     {"alaw", SF_FORMAT_ALAW, 1, 8000},
        {"ulaw", SF_FORMAT_ULAW, 2, 8000},      {"float", SF_FORMAT_FLOAT, 1, 44100},
        {"double", SF_FORMAT_DOUBLE, 2, 8000},  {"pcm24", SF_FORMAT_PCM_24, 2, 44100},
        {"pcm32", SF_FORMAT_PCM_32, 1, 22050},
    };
    for (const auto& c : coded) {
        WriteCoded(folder + "/" + c.name + ".wav", c.subtype, c.channels, c.rate);
    }
    return 0;
}
