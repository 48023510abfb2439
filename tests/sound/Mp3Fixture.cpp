// The MPEG layer 3 fixture, made with LAME.

#include <lame/lame.h>

#include "tests/sound/SoundFixtures.h"
#include "tools/datakit/WavWriter.h"

bool HaveMp3Encoder() {
    return true;
}

// `samples` is interleaved when there are two channels. Each failure after lame_init closes the
// encoder before returning false, and no file is written then.
bool WriteMp3Wav(const std::string& path, const std::vector<std::int16_t>& samples, int channels,
                 int rate) {
    lame_global_flags* lame = lame_init();
    if (!lame)
        return false;
    lame_set_in_samplerate(lame, rate);
    lame_set_out_samplerate(lame, rate);
    lame_set_num_channels(lame, channels);
    lame_set_mode(lame, channels == 1 ? MONO : JOINT_STEREO);
    lame_set_brate(lame, 128);
    // Without this LAME would put an information frame ahead of the sound.
    lame_set_bWriteVbrTag(lame, 0);
    if (lame_init_params(lame) < 0) {
        lame_close(lame);
        return false;
    }
    int frames = static_cast<int>(samples.size() / channels);
    // LAME's worst case for one encode call is 1.25 bytes a frame plus 7200; the other 16384 leave
    // room for the flush. 22050 frames give 51146 bytes.
    std::vector<unsigned char> mp3(static_cast<std::size_t>(1.25 * frames + 7200 + 16384));
    std::vector<std::int16_t> copy = samples;
    // LAME wants a left and a right channel, so mono passes the same samples for both.
    int made = channels == 1 ? lame_encode_buffer(lame, copy.data(), copy.data(), frames,
                                                  mp3.data(), static_cast<int>(mp3.size()))
                             : lame_encode_buffer_interleaved(lame, copy.data(), frames, mp3.data(),
                                                              static_cast<int>(mp3.size()));
    if (made < 0) {
        lame_close(lame);
        return false;
    }
    // The encoder holds back its last frames until flushed; they go right behind the `made` bytes
    // already there.
    int tail = lame_encode_flush(lame, mp3.data() + made, static_cast<int>(mp3.size()) - made);
    lame_close(lame);
    if (tail < 0)
        return false;
    mp3.resize(static_cast<std::size_t>(made + tail));

    // The MPEG layer 3 extra fields: id, flags, block size, frames per block, codec delay.
    std::vector<std::uint8_t> extra = {1, 0, 2, 0, 0, 0, 0xA1, 0x01, 1, 0, 0x71, 0x05};
    WavFile wav;
    wav.chunks.push_back(
        WavFormatChunk(WavFormatBytes(0x55, static_cast<std::uint16_t>(channels),
                                      static_cast<std::uint32_t>(rate), 1, 0, extra, true)));
    // The fact chunk counts samples per channel before encoding, which the compressed size cannot
    // tell.
    wav.chunks.push_back(WavFactChunk(static_cast<std::uint32_t>(frames)));
    wav.chunks.push_back(WavDataChunk(std::vector<std::uint8_t>(mp3.begin(), mp3.end())));
    return WriteWav(path, wav);
}
