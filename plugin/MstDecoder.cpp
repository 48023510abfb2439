#include "plugin/MstDecoder.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "plugin/Lzss.h"

namespace {

std::uint32_t ReadLittle32(const std::uint8_t* p) {
    // Each byte is widened before its shift, since a top byte of 0x80 or more would not fit a
    // signed int. The bytes 80 02 00 00 give 0x280, which is 640.
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

std::uint8_t FoldCase(std::uint8_t c) {
    return (c >= 'a' && c <= 'z') ? static_cast<std::uint8_t>(c - 'a' + 'A') : c;
}

bool IsMstMagic(const std::uint8_t* p) {
    return FoldCase(p[0]) == 'M' && FoldCase(p[1]) == 'S' && FoldCase(p[2]) == 'T' && p[3] == ' ';
}

bool IsSaneSide(std::int32_t side) {
    // Fields of 0x80000000 and above arrive here as negative numbers and fail; a side of 0 passes.
    return side >= 0 && side <= MaxPictureSide;
}

// Reads the file as far as it reached when it was opened: one that keeps growing while it is
// read (a stream served as a file) is no picture of any size.
bool ReadWholeFile(const char* path, std::vector<std::uint8_t>& bytes) {
    if (!path)
        return false;
    std::FILE* file = std::fopen(path, "rb");
    if (!file)
        return false;
    long size = -1;
    if (std::fseek(file, 0, SEEK_END) == 0)
        size = std::ftell(file);
    // No picture of the game comes near the bound the game sets on its data files; past it, a
    // sparse file of gigabytes would be allocated before a byte is read.
    constexpr long MaxFileBytes = 256L << 20;
    bool ok = size >= 0 && size <= MaxFileBytes && std::fseek(file, 0, SEEK_SET) == 0;
    if (ok) {
        bytes.assign(static_cast<std::size_t>(size), 0);
        // A file cut short meanwhile keeps what it still held.
        bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file));
        ok = !std::ferror(file);
    }
    std::fclose(file);
    return ok;
}

}  // namespace

MstHeader ReadMstHeader(const std::uint8_t* bytes) {
    MstHeader h;
    h.magic = ReadLittle32(bytes);
    h.format = ReadLittle32(bytes + 4);
    h.width = static_cast<std::int32_t>(ReadLittle32(bytes + 8));
    h.height = static_cast<std::int32_t>(ReadLittle32(bytes + 12));
    h.length = ReadLittle32(bytes + 16);
    return h;
}

int TestMstHeaderBytes(const std::uint8_t* bytes, std::size_t size, PictureInfo* record) {
    // The size test comes first, so a short or empty read never has its missing bytes looked at.
    if (size < MstHeaderSize || !IsMstMagic(bytes))
        return 0;
    if (!record)
        return 1;
    MstHeader h = ReadMstHeader(bytes);
    // Damaged sides would make the picture's size wrap around or ask for absurd blocks.
    if (h.format != 0 || !IsSaneSide(h.width) || !IsSaneSide(h.height))
        return 0;
    record->width = h.width;
    record->height = h.height;
    record->colorDepth = 32;
    return 1;
}

int TestMstHeader(const char* path, PictureInfo* record) {
    if (!path)
        return 0;
    std::FILE* file = std::fopen(path, "rb");
    if (!file)
        return 0;
    std::uint8_t bytes[MstHeaderSize];
    std::size_t n = std::fread(bytes, 1, sizeof bytes, file);
    std::fclose(file);
    return TestMstHeaderBytes(bytes, n, record);
}

MstDecoder::MstDecoder() {
    output.SetStep(256000);
}

int MstDecoder::DecodeStream(const std::uint8_t* source, std::size_t length,
                             std::size_t expectedBytes) {
    output.Empty();
    // Grow once for the whole picture, but never beyond what the stream can produce.
    std::size_t bound = MaxLzssOutput(length);
    // For 640 x 480 pixels 1228800 bytes are expected, but a stream of 1000 bytes is bounded by 58
    // * 144 + 9000 = 17352, so 17384 are reserved with the slack.
    std::size_t reserve = (expectedBytes < bound ? expectedBytes : bound) + LzssSlack;
    if (!output.Reserve(static_cast<std::int64_t>(reserve)))
        return 0;
    LzssCursor cursor;
    // The cursor lives outside the loop, so each round resumes where the last ran out of room. A
    // stream cut off inside an item also ends the loop with 1; callers must compare the output's
    // size themselves.
    while (!cursor.done) {
        int grown =
            output.Produce(static_cast<std::int32_t>(LzssSlack),
                           [&](std::uint8_t* data, std::int32_t used, std::int32_t capacity) {
                               return static_cast<std::int32_t>(DecodeLzss(
                                   source, length, cursor, data, static_cast<std::size_t>(used),
                                   static_cast<std::size_t>(capacity)));
                           });
        if (!grown)
            return 0;
    }
    return 1;
}

int MstDecoder::DecodeBytes(const std::uint8_t* bytes, std::size_t size) {
    if (size < MstHeaderSize)
        return 0;
    MstHeader h = ReadMstHeader(bytes);
    std::size_t length = size - MstHeaderSize;
    if (h.length < length)
        length = h.length;
    // Stays 0 for sides out of range, which only drops the size estimate; the stream is still
    // decoded.
    std::size_t expected = 0;
    if (IsSaneSide(h.width) && IsSaneSide(h.height)) {
        expected = static_cast<std::size_t>(h.width) * static_cast<std::size_t>(h.height) * 4;
    }
    if (!DecodeStream(bytes + MstHeaderSize, length, expected))
        return 0;
    header = h;
    header.length = static_cast<std::uint32_t>(output.Used());
    return 1;
}

int MstDecoder::DecodeFile(const char* path) {
    std::vector<std::uint8_t> bytes;
    if (!ReadWholeFile(path, bytes))
        return 0;
    return DecodeBytes(bytes.data(), bytes.size());
}
