// MST files as the decoder reads them: the header test, and the fast decoder and the plain loop
// (what processors without the fast one run) checked against the byte-at-a-time one on the same
// stream.

#include <cstdlib>
#include <cstring>
#include <vector>

#include "bench/plugin/StraightLzss.h"
#include "plugin/Lzss.h"
#include "plugin/MstDecoder.h"

namespace {

// The plain loop into an output that grows in small steps, so that it stops and resumes often.
std::vector<std::uint8_t> DecodePlain(const std::uint8_t* stream, std::size_t length) {
    std::vector<std::uint8_t> out(LzssSlack);
    std::size_t used = 0;
    LzssCursor cursor;
    while (!cursor.done) {
        used = DecodeLzss(stream, length, cursor, out.data(), used, out.size(), LzssLoop::Plain);
        out.resize(out.size() + 97);
    }
    out.resize(used);
    return out;
}

}  // namespace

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
    if (DecodePlain(data + MstHeaderSize, length) != expected)
        std::abort();
    return 0;
}
