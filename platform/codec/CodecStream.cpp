// Stands in for an Audio Compression Manager conversion stream: the built-in ADPCM decoders
// for their drivers, FFmpeg's for the rest. Leaves out PCM-to-PCM streams and seeking.

#include <algorithm>

#include "platform/codec/AudioCodec.h"
#include "platform/codec/CodecInternal.h"

// Checks the arguments of each call and passes it on to the one conversion state that Open
// creates; without a state, sizes and conversions fail. Open picks the kind of state by whether
// the driver holds an FFmpeg codec. An output limit lives in that state, so it has to be set after
// Open and is gone after Close or another Open.
CodecStream::CodecStream() = default;

// Defined here, where CodecStreamState is a complete type, because the unique_ptr has to delete
// it.
CodecStream::~CodecStream() = default;

bool CodecStream::Open(const CodecDriverHandle& handle, const std::uint8_t* source,
                       std::size_t sourceSize, const WaveFormat& destination) {
    // A failed Open therefore leaves the stream closed, not still on its earlier source.
    Close();
    if (!handle.driver || !source || sourceSize < 16)
        return false;
    if (!CodecDriverTakes(*handle.driver, source, sourceSize) ||
        destination.formatTag != WaveFormatPcm || destination.bitsPerSample != 16 ||
        destination.channels == 0 || destination.blockAlign != 2 * destination.channels) {
        return false;
    }
    state = handle.driver->codec ? OpenFfmpegStream(*handle.driver, source, sourceSize, destination)
                                 : OpenAdpcmStream(source, sourceSize, destination);
    return state != nullptr;
}

bool CodecStream::Size(std::uint32_t sourceBytes, std::uint32_t& destinationBytes) const {
    destinationBytes = 0;
    if (!state)
        return false;
    std::uint64_t bytes = state->Size(sourceBytes);
    // The result is 32 bits wide, so 4 GiB or more is refused rather than wrapped.
    if (bytes > 0xFFFFFFFFu)
        return false;
    destinationBytes = static_cast<std::uint32_t>(bytes);
    return true;
}

bool CodecStream::SizeIsExact() const {
    return state && state->SizeIsExact();
}

bool CodecStream::Convert(const std::uint8_t* source, std::size_t count, bool last,
                          std::vector<std::uint8_t>& destination) {
    // Cleared before the checks, so a refused call leaves no PCM from an earlier one.
    destination.clear();
    if (!state || (count && !source))
        return false;
    return state->Convert(source, count, last, destination);
}

bool CodecStream::ConvertInto(const std::uint8_t* source, std::size_t count, bool last,
                              std::uint8_t* destination, std::size_t room, std::size_t& written) {
    written = 0;
    if (!state || (count && !source) || (room && !destination))
        return false;
    // FFmpeg streams keep the base version, which writes nothing and returns false.
    return state->ConvertInto(source, count, last, destination, room, written);
}

void CodecStream::LimitOutput(std::uint64_t bytes) {
    if (state)
        state->LimitOutput(bytes);
}

bool CodecStream::OutputLimitReached() const {
    return state && state->LimitReached();
}

void CodecStream::Close() {
    state.reset();
}
