// The ADPCM decoders on arbitrary format chunks and blocks. Input: one byte with the format
// chunk's length, the chunk, then the data, decoded block by block.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/codec/Adpcm.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* input, std::size_t size) {
    if (size < 1 || size - 1 < input[0])
        return 0;
    std::size_t chunkSize = input[0];
    // Copies of exactly the bytes handed over, so that any read past them is caught.
    std::vector<std::uint8_t> chunk(input + 1, input + 1 + chunkSize);
    AdpcmFormat format;
    if (!ReadAdpcmFormat(chunk.data(), chunk.size(), format))
        return 0;
    const std::uint8_t* data = input + 1 + chunkSize;
    std::size_t dataSize = size - 1 - chunkSize;
    if (AdpcmFramesPerBlock(format) == 0)
        std::abort();
    for (std::size_t at = 0; at < dataSize; at += format.blockAlign) {
        std::size_t bytes = dataSize - at < format.blockAlign ? dataSize - at : format.blockAlign;
        std::vector<std::uint8_t> block(data + at, data + at + bytes);
        std::size_t room = AdpcmBlockFrames(format, bytes);
        std::vector<std::int16_t> out(room * format.channels);
        if (DecodeAdpcmBlock(format, block.data(), bytes, out.data()) > room)
            std::abort();
    }
    return 0;
}
