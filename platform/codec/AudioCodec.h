#pragma once
// Stands in for the Audio Compression Manager: drivers found by enumeration, and streams that
// turn a format chunk's data into 16-bit PCM in large calls.
// Does: first the two built-in drivers, IMA ADPCM (0x0011) and Microsoft ADPCM (0x0002), 4 bits,
// 1 or 2 channels, of exact output size; then each FFmpeg audio decoder as a driver whose format
// tags are the WAVE tags FFmpeg's table maps to its codec (FFmpeg opened at run time, only when
// an enumeration goes past the built-in drivers), converted to 16-bit PCM by libswresample.
// Does not: encoders, filters, driver priorities, PCM-to-PCM conversion, asynchronous streams.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/NonCopyable.h"
#include "platform/WaveFormat.h"

struct CodecDriver;
using CodecDriverId = const CodecDriver*;

// Support flags handed to the enumeration callback.
constexpr std::uint32_t CodecSupportCodec = 0x1;

// Called once per driver; returns true to go on, false to stop the enumeration.
using CodecDriverEnumCallback = bool (*)(CodecDriverId driver, void* instance,
                                         std::uint32_t supportFlags);

// Calls `callback` for every driver in order; false when the drivers cannot be listed.
bool CodecDriverEnum(CodecDriverEnumCallback callback, void* instance);

struct CodecDriverDetails {
    const char* shortName = "";
    const char* longName = "";
    int formatTagCount = 0;
};

struct CodecDriverHandle {
    CodecDriverId driver = nullptr;
};

bool CodecDriverGetDetails(CodecDriverId driver, CodecDriverDetails& details);
bool CodecDriverOpen(CodecDriverId driver, CodecDriverHandle& handle);
void CodecDriverClose(CodecDriverHandle& handle);

// The driver's format tag at `index`; false past the last one.
bool CodecFormatTagDetails(const CodecDriverHandle& handle, int index, std::uint16_t& formatTag);

// Suggests the PCM format for a source format chunk: 16 bits, its rate and channels.
// `destination.formatTag` must already be PCM (the suggestion is bound to that tag).
bool CodecFormatSuggest(const CodecDriverHandle& handle, const std::uint8_t* source,
                        std::size_t sourceSize, WaveFormat& destination);

class CodecStreamState;

// A conversion from one source format chunk's data into 16-bit PCM.
class CodecStream : NonCopyable {
  public:
    CodecStream();
    ~CodecStream();

    // The chunk's extra bytes are the decoder's set-up data; its block align and bits per
    // sample are passed on too.
    bool Open(const CodecDriverHandle& handle, const std::uint8_t* source, std::size_t sourceSize,
              const WaveFormat& destination);
    // How many PCM bytes `sourceBytes` of input may give: a sizing hint, not a bound, unless
    // SizeIsExact.
    bool Size(std::uint32_t sourceBytes, std::uint32_t& destinationBytes) const;
    // Whether Size gives the true count for any run of whole blocks, and for a run that ends
    // the data (block codecs decoded here): such runs may go straight into buffers of that size.
    bool SizeIsExact() const;
    // Converts `count` source bytes into `destination` (replacing its content). Incomplete
    // blocks wait for the next call; `last` feeds them and drains the decoder.
    bool Convert(const std::uint8_t* source, std::size_t count, bool last,
                 std::vector<std::uint8_t>& destination);
    // Streams whose size is exact: converts into the `room` bytes at `destination` (an ACM
    // destination buffer); `written` is what was filled. Damaged blocks give nothing.
    bool ConvertInto(const std::uint8_t* source, std::size_t count, bool last,
                     std::uint8_t* destination, std::size_t room, std::size_t& written);
    // Bounds the PCM bytes an open stream gives over all its calls: a conversion that would
    // go past them fails before it takes the memory, and OutputLimitReached tells so.
    void LimitOutput(std::uint64_t bytes);
    bool OutputLimitReached() const;
    void Close();

  private:
    std::unique_ptr<CodecStreamState> state;
};
