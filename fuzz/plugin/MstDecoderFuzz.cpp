// MST files as the decoder reads them: the header test, and the fast decoder checked against
// the byte-at-a-time one on the same stream.

#include <cstdlib>
#include <cstring>

#include "bench/plugin/StraightLzss.h"
#include "plugin/MstDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    PictureInfo info{};
    TestMstHeaderBytes(data, size, nullptr);
    TestMstHeaderBytes(data, size, &info);

    MstDecoder decoder;
    if (!decoder.DecodeBytes(data, size))
        return 0;
    std::size_t length = size - MstHeaderSize;
    MstHeader header = ReadMstHeader(data);
    if (header.length < length)
        length = header.length;
    std::vector<std::uint8_t> expected = DecodeLzssStraight(data + MstHeaderSize, length);
    if (expected.size() != static_cast<std::size_t>(decoder.output.Used()) ||
        (!expected.empty() &&
         std::memcmp(expected.data(), decoder.output.Data(), expected.size()))) {
        std::abort();
    }
    return 0;
}
