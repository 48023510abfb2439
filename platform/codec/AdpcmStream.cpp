// The stream of the built-in ADPCM drivers: whole blocks decode as they arrive, a short last
// block when the data ends. Its size is known from the block arithmetic, so callers may decode
// straight into the final buffer.

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/codec/Adpcm.h"
#include "platform/codec/CodecInternal.h"

namespace {

class AdpcmStream : public CodecStreamState {
  public:
    explicit AdpcmStream(AdpcmFormat adpcm)
        : format(std::move(adpcm)),
          frameBytes(2u * format.channels),
          samples(AdpcmFramesPerBlock(format) * format.channels) {}

    std::uint64_t Size(std::uint32_t sourceBytes) const override {
        std::uint64_t frames = static_cast<std::uint64_t>(sourceBytes / format.blockAlign) *
                                   AdpcmFramesPerBlock(format) +
                               AdpcmBlockFrames(format, sourceBytes % format.blockAlign);
        return frames * frameBytes;
    }

    // A bound that undamaged data fills exactly.
    bool SizeIsExact() const override { return true; }

    bool Convert(const std::uint8_t* input, std::size_t count, bool last,
                 std::vector<std::uint8_t>& destination) override {
        std::uint64_t room = Size(static_cast<std::uint32_t>(pending.size() + count));
        if (!Allow(room))
            return false;
        destination.resize(static_cast<std::size_t>(room));
        std::size_t written = 0;
        bool ok = ConvertInto(input, count, last, destination.data(), destination.size(), written);
        destination.resize(written);
        return ok;
    }

    bool ConvertInto(const std::uint8_t* input, std::size_t count, bool last,
                     std::uint8_t* destination, std::size_t room, std::size_t& written) override {
        written = 0;
        std::size_t block = format.blockAlign;
        // A block begun in an earlier call is completed first.
        if (!pending.empty()) {
            std::size_t taken = std::min(block - pending.size(), count);
            pending.insert(pending.end(), input, input + taken);
            input += taken;
            count -= taken;
            if (pending.size() == block && !Emit(pending.data(), block, destination, room, written))
                return false;
            if (pending.size() == block)
                pending.clear();
        }
        while (count >= block) {
            if (!Emit(input, block, destination, room, written))
                return false;
            input += block;
            count -= block;
        }
        pending.insert(pending.end(), input, input + count);
        if (last && !pending.empty()) {
            bool ok = Emit(pending.data(), pending.size(), destination, room, written);
            pending.clear();
            return ok;
        }
        return true;
    }

  private:
    // Decodes one block onto the destination; false when it does not fit.
    bool Emit(const std::uint8_t* data, std::size_t bytes, std::uint8_t* destination,
              std::size_t room, std::size_t& written) {
        std::size_t need = AdpcmBlockFrames(format, bytes) * frameBytes;
        if (need > room - written || !Allow(need))
            return false;
        // A damaged block header gives no samples, and decoding goes on with the next block.
        std::size_t frames = DecodeAdpcmBlock(format, data, bytes, samples.data());
        if (frames > 0)
            std::memcpy(destination + written, samples.data(), frames * frameBytes);
        written += frames * frameBytes;
        Count(frames * frameBytes);
        return true;
    }

    AdpcmFormat format;
    std::size_t frameBytes;
    std::vector<std::int16_t> samples;  // one block, decoded
    std::vector<std::uint8_t> pending;  // a block not yet complete
};

}  // namespace

std::unique_ptr<CodecStreamState> OpenAdpcmStream(const std::uint8_t* source,
                                                  std::size_t sourceSize,
                                                  const WaveFormat& destination) {
    AdpcmFormat format;
    if (!ReadAdpcmFormat(source, sourceSize, format) || format.blockAlign == 0 ||
        destination.channels != format.channels ||
        destination.samplesPerSecond != format.samplesPerSecond) {
        return nullptr;
    }
    return std::make_unique<AdpcmStream>(std::move(format));
}
