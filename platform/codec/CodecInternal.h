#pragma once
// What the codec layer's files share: the driver record and the two kinds of conversion
// stream behind `CodecStream`. Internal.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/WaveFormat.h"

struct AVCodec;

struct CodecDriver {
    const char* shortName = "";
    const char* longName = "";
    const AVCodec* codec = nullptr;  // FFmpeg's decoder; null for a driver built in here
    std::vector<std::uint16_t> formatTags;
};

// The WAVE tag that the file's format chunk carries.
inline bool CodecDriverAccepts(const CodecDriver& driver, std::uint16_t tag) {
    for (std::uint16_t own : driver.formatTags) {
        if (own == tag)
            return true;
    }
    return false;
}

// Whether the driver can decode data of the format chunk at all.
bool CodecDriverTakes(const CodecDriver& driver, const std::uint8_t* source,
                      std::size_t sourceSize);

// One open conversion into 16-bit PCM.
class CodecStreamState {
  public:
    virtual ~CodecStreamState() = default;
    // PCM bytes that `sourceBytes` of input give.
    virtual std::uint64_t Size(std::uint32_t sourceBytes) const = 0;
    // Whether Size is the true count for any whole run of the data, not an estimate.
    virtual bool SizeIsExact() const { return false; }
    // Appends what the input gives to `destination`; `last` drains what is held back.
    virtual bool Convert(const std::uint8_t* source, std::size_t count, bool last,
                         std::vector<std::uint8_t>& destination) = 0;
    // Streams of exact size only: converts into `room` bytes at `destination`.
    virtual bool ConvertInto(const std::uint8_t*, std::size_t, bool, std::uint8_t*, std::size_t,
                             std::size_t& written) {
        written = 0;
        return false;
    }

    void LimitOutput(std::uint64_t bytes) { limit = bytes; }
    bool LimitReached() const { return limitReached; }

  protected:
    // Whether `bytes` more may be made, asked before the memory for them is taken; when not,
    // the limit is marked reached and the conversion is to fail.
    bool Allow(std::uint64_t bytes) {
        if (bytes > limit || given > limit - bytes) {
            limitReached = true;
            return false;
        }
        return true;
    }
    void Count(std::uint64_t bytes) { given += bytes; }

  private:
    std::uint64_t limit = UINT64_MAX;
    std::uint64_t given = 0;
    bool limitReached = false;
};

// FFmpeg's decoders as drivers; empty when FFmpeg cannot be opened (or the platform has none):
// the built-in drivers are then all there is. Opens FFmpeg on the first call.
const std::vector<CodecDriver>& FfmpegDrivers();

// The two kinds; null when the format or the destination cannot be converted.
std::unique_ptr<CodecStreamState> OpenFfmpegStream(const CodecDriver& driver,
                                                   const std::uint8_t* source,
                                                   std::size_t sourceSize,
                                                   const WaveFormat& destination);
std::unique_ptr<CodecStreamState> OpenAdpcmStream(const std::uint8_t* source,
                                                  std::size_t sourceSize,
                                                  const WaveFormat& destination);
