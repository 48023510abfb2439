#pragma once
// MST pictures: a 20-byte header ("MST " in any letter case, format 0, width, height, stream
// length; little-endian) and an LZSS stream of 32-bit pixels, red-green-blue-alpha, rows
// bottom-up without padding.

#include <cstddef>
#include <cstdint>

#include "platform/pluginhost/PluginAbi.h"
#include "plugin/GrowBuffer.h"

constexpr std::size_t MstHeaderSize = 20;

struct MstHeader {
    std::uint32_t magic = 0;
    std::uint32_t format = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::uint32_t length = 0;  // of the stream in the file; after decoding, of the output
};

// Reads the header fields from the first MstHeaderSize bytes of `bytes`.
MstHeader ReadMstHeader(const std::uint8_t* bytes);

// The header test on bytes already read: at least 20 of them, beginning with "MST " in any
// letter case. With a record, also a format of 0 and sides within 0..MaxPictureSide; then the
// record gets the width, the height and colour depth 32. 1/0.
int TestMstHeaderBytes(const std::uint8_t* bytes, std::size_t size, PictureInfo* record);

// The header test on a file: reads its first 20 bytes only. 1/0.
int TestMstHeader(const char* path, PictureInfo* record);

// One decoded file: the pixels in `output`, the header with the decoded byte count.
class MstDecoder {
  public:
    MstDecoder();

    // Decodes an LZSS stream into `output`, replacing what it held. `expectedBytes` (0 when
    // unknown) sizes the output once up front. 1, or 0 when the output cannot grow.
    int DecodeStream(const std::uint8_t* source, std::size_t length, std::size_t expectedBytes);
    // Decodes a whole file's bytes: 0 when there are fewer than 20. The stream is the length
    // that the header gives, or what the bytes hold when they end sooner.
    int DecodeBytes(const std::uint8_t* bytes, std::size_t size);
    // Reads the file at `path` (a path of this platform) and decodes it: 1/0.
    int DecodeFile(const char* path);

    GrowBuffer output;
    MstHeader header;
};
