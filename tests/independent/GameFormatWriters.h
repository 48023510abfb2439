#pragma once
// Writers of the game's own formats, made for these tests from the formats' byte layouts alone:
// MST pictures with their LZSS stream, AMK animations and the role table.

#include <cstdint>
#include <string>
#include <vector>

// One LZSS item: a literal byte, or a match of `length` (3 to 18) bytes from window `position`.
struct LzssItem {
    bool literal = true;
    std::uint8_t byte = 0;
    int position = 0;
    int length = 0;
};
LzssItem Literal(std::uint8_t byte);
LzssItem Match(int position, int length);

// The stream of `items`: a flag byte before each eight items, bit 0 first, 1 for a literal;
// a match as the position's low byte, then its high four bits over (length - 3).
std::vector<std::uint8_t> LzssStream(const std::vector<LzssItem>& items);
// A stream that decodes to `bytes`, with matches found in the window as the decoder keeps it
// (4080 spaces before the first byte written, at window position 4080).
std::vector<std::uint8_t> LzssCompress(const std::vector<std::uint8_t>& bytes);

struct MstHeader {
    std::string magic = "MST ";
    std::uint32_t format = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int64_t streamLength = -1;  // -1: the stream's true length
};
std::vector<std::uint8_t> MstFile(const MstHeader& header, const std::vector<std::uint8_t>& stream);
// An MST picture of `rgba` (rows top first, red-green-blue-alpha), compressed.
std::vector<std::uint8_t> MstPicture(int width, int height, const std::vector<std::uint8_t>& rgba);

struct AmkPart {
    std::int32_t texture, srcX, srcY, width, height, pivotX, pivotY;
};
struct AmkKey {
    std::int32_t frame;
    float x, y, scale, rotation, alpha;
    std::int32_t easing, visible, additive;
};
struct AmkTrack {
    std::int32_t reserved1 = 0, part = 0, reserved2 = 0;
    std::vector<AmkKey> keys;
};
struct AmkEvent {
    std::int32_t frame, sound;
};
struct AmkFile {
    std::string magic = "ANIM";
    std::int32_t headerSize = 32;
    std::int32_t frameCount = 60;
    std::vector<std::string> textures;  // names of up to 128 bytes; shorter ones end in zeros
    std::vector<AmkPart> parts;
    std::vector<AmkTrack> tracks;
    std::vector<std::string> sounds;
    std::vector<AmkEvent> events;
};
std::vector<std::uint8_t> AmkBytes(const AmkFile& file);

// A PCM WAV file in its plainest form: "RIFF", "WAVE", a 16-byte format chunk, the data.
std::vector<std::uint8_t> PcmWav(int channels, int rate, int bits,
                                 const std::vector<std::uint8_t>& samples);

struct RoleRecord {
    std::int32_t kind1, kind2, kind3, points, nameIndex;
};
// The records' checksum: per record, its five words (the second and fourth with their halves
// exchanged) and 31 times its index, all combined by exclusive or.
std::uint32_t RoleFileChecksum(const std::vector<RoleRecord>& records);
// A role file announcing `count` records with `checksum`; `records` are written as given.
std::vector<std::uint8_t> RoleFile(const std::string& magic, std::int32_t count,
                                   std::uint32_t checksum, const std::vector<RoleRecord>& records);
