#pragma once
// A WAV file in memory as PCM samples with their PCM format, ready to be copied into a sound
// buffer. 8- and 16-bit PCM files are taken as they are, wider and floating-point samples are
// narrowed to 16 bits, and other encodings go through the codec layer.

#include <cstdint>
#include <cstdio>
#include <string_view>
#include <vector>

#include "platform/WaveFormat.h"
#include "platform/audio/AudioDevice.h"
#include "platform/codec/AudioCodec.h"
#include "sound/WideSamples.h"

class WaveData {
  public:
    // No sound buffer holds more: the default bound of the samples a file may give.
    static constexpr std::uint32_t MaxBytes = AudioBufferMaxBytes;

    // 1 loaded, 0 failed (the reason is not told). A file stating a rate of 0 or above
    // WaveMaxSamplesPerSecond is refused. Samples are bounded by `maxBytes` before they are
    // made: a PCM file with more is refused, and a conversion that would give more ends with
    // none (1, `size` 0), as when memory runs out.
    int LoadFile(std::string_view path, std::uint32_t maxBytes = MaxBytes);
    // The same from a file already open for binary reading; closes it.
    int LoadOpenFile(std::FILE* file, std::uint32_t maxBytes = MaxBytes);
    // Frees the samples and the source format; always 1.
    int Free();
    // Enumeration callback: takes the first driver that can turn `sourceTag` into PCM.
    static bool FindCodec(CodecDriverId driver, WaveData* wave, std::uint32_t supportFlags);

    std::vector<std::uint8_t> data;
    std::int32_t size = 0;
    std::vector<std::uint8_t> sourceFormat;  // the format chunk, zero-filled to 18 bytes
    WaveFormat format;
    std::uint16_t sourceTag = 0;
    CodecDriverId codec = nullptr;

    // How many threads may decode one file whose blocks stand alone (ADPCM); 1 decodes on the
    // calling thread only. The result is the same either way.
    static void SetDecodeThreads(unsigned threads);

  private:
    int Parse(std::FILE* file);
    int ReadPcm(std::FILE* file, const WaveFormat& source, std::uint32_t length,
                SampleCoding coding);
    int Convert(std::FILE* file, const WaveFormat& source, std::uint32_t length);
    // Codecs of exact size: decodes the whole chunk into `data` at once.
    int ConvertBlocks(std::FILE* file, const CodecStream& stream, std::uint32_t length,
                      std::uint16_t blockAlign);
    // Reads the header of the chunk after one of `skipped` bytes, the file being just past
    // those bytes; false at the end of the file.
    static bool NextChunkHeader(std::FILE* file, std::uint32_t skipped, std::uint8_t header[8]);
    // Bytes between the file position and the end of the file.
    static std::uint64_t BytesLeft(std::FILE* file);
    void TrimToFact(std::uint16_t sourceBlockAlign, std::uint64_t sourceBytes);
    std::uint32_t factSamples = 0;   // the "fact" chunk's sample count, 0 without one
    std::uint32_t limit = MaxBytes;  // of the load under way
};
