#pragma once
// FFmpeg's own ADPCM decoders, fed one block per packet: the reference that the built-in
// decoders are compared with.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

struct FfmpegAdpcmState;

class FfmpegAdpcm {
  public:
    // `chunk` is a whole WAVE format chunk; its extra bytes become the decoder's set-up data.
    FfmpegAdpcm(const std::uint8_t* chunk, std::size_t size);
    ~FfmpegAdpcm();
    bool IsOpen() const;
    // Decodes one block into interleaved samples; false when FFmpeg refuses it.
    bool Decode(const std::uint8_t* block, std::size_t bytes, std::vector<std::int16_t>& out);

  private:
    std::unique_ptr<FfmpegAdpcmState> state;
};
