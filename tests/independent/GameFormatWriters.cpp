/*
 * Builds the games' picture, animation and role files and plain WAV files in memory, field by
 * field, for readers to be tested against. Pictures go through a small LZSS compressor, which
 * first chooses literals and matches and then packs them into a stream. Headers, counts and
 * checksums that a caller passes in are mostly written as given, so a file can be made to disagree
 * with its own contents. Nothing here touches the disk; each writer returns its bytes.
 */
#include "tests/independent/GameFormatWriters.h"

#include <algorithm>
#include <map>

#include "tests/independent/ExternalTools.h"

namespace {

// A match is stored in 16 bits: 12 for a window position, 0 to 4095, and 4 for the length less 3,
// which gives 3 to 18.
constexpr int WindowSize = 4096;
constexpr int FirstWrite = 4080;
constexpr int MinMatch = 3;
constexpr int MaxMatch = 18;

// The field is always 128 bytes: "RED.mst" is followed by 121 zeros. A name of 128 characters or
// more is cut to fit and leaves no room for a terminator.
void PutName(std::vector<std::uint8_t>& out, const std::string& name) {
    std::string field = name.substr(0, 128);
    field.resize(128, '\0');
    PutText(out, field);
}

}  // namespace

LzssItem Literal(std::uint8_t byte) {
    return LzssItem{true, byte, 0, 0};
}

// The position is an absolute place in the window, not a distance back. Neither value is checked,
// and one outside its bits would spoil the packed pair.
LzssItem Match(int position, int length) {
    return LzssItem{false, 0, position, length};
}

std::vector<std::uint8_t> LzssStream(const std::vector<LzssItem>& items) {
    std::vector<std::uint8_t> out;
    for (std::size_t first = 0; first < items.size(); first += 8) {
        // The flag byte goes before its eight items but is known only after them, so its place is
        // held by index; a pointer could be left dangling when the vector grows.
        std::size_t flagAt = out.size();
        out.push_back(0);
        for (std::size_t i = first; i < std::min(first + 8, items.size()); ++i) {
            const LzssItem& item = items[i];
            if (item.literal) {
                // A set bit marks a literal, the lowest bit standing for the first item of the
                // group.
                out[flagAt] |= static_cast<std::uint8_t>(1u << (i - first));
                out.push_back(item.byte);
            } else {
                // Low eight bits first, then the top four beside the length. Position 0x123 with
                // length 5 becomes 23 12.
                out.push_back(static_cast<std::uint8_t>(item.position & 0xFF));
                out.push_back(
                    static_cast<std::uint8_t>((item.position >> 4 & 0xF0) | (item.length - 3)));
            }
        }
    }
    return out;
}

// Greedy: takes the longest match found at each place and never looks ahead. Five letters A become
// one literal and a match of length 4 at position 4080, which is the stream 01 41 F0 F1.
std::vector<std::uint8_t> LzssCompress(const std::vector<std::uint8_t>& bytes) {
    // The history as the decoder sees it: the window's spaces, then every byte written. A match
    // may reach back at most a window's length and never into window bytes 4080 to 4095 before
    // they are written (their first content is the decoder's own choice).
    std::vector<std::uint8_t> history(FirstWrite, ' ');
    history.insert(history.end(), bytes.begin(), bytes.end());
    std::map<std::uint32_t, std::vector<int>> seen;  // three bytes -> where they started
    auto key = [&](int at) {
        return std::uint32_t(history[at]) << 16 | std::uint32_t(history[at + 1]) << 8 |
               history[at + 2];
    };
    // Enters the last starts among the spaces, so that data beginning with spaces can match at
    // once. The bound keeps each three-byte key inside the first 4080 bytes, as data may be too
    // short to read beyond them.
    for (int at = FirstWrite - MaxMatch; at < FirstWrite - 2; ++at)
        seen[key(at)].push_back(at);
    std::vector<LzssItem> items;
    int at = FirstWrite;
    int end = static_cast<int>(history.size());
    while (at < end) {
        int bestLength = 0, bestFrom = 0;
        // The key reads three bytes, so the last two places can only become literals.
        if (at + MinMatch <= end) {
            auto found = seen.find(key(at));
            if (found != seen.end()) {
                const std::vector<int>& starts = found->second;
                // The latest few starts are enough for the tests' pictures.
                for (std::size_t k = starts.size(); k-- > 0 && starts.size() - k <= 32;) {
                    int from = starts[k];
                    // Starts were entered in rising order, so once one is too far back all the
                    // remaining ones are too. A distance of exactly 4096 still works, because the
                    // decoder reads that window byte before overwriting it.
                    if (at - from > WindowSize)
                        break;
                    int length = 0;
                    // Byte by byte from the history: a match may overlap what it writes.
                    while (length < MaxMatch && at + length < end &&
                           history[from + length] == history[at + length])
                        ++length;
                    // Only a strictly longer match replaces the best, so among equals the latest
                    // start stays.
                    if (length > bestLength) {
                        bestLength = length;
                        bestFrom = from;
                    }
                }
            }
        }
        int step = 1;
        if (bestLength >= MinMatch) {
            // History index i lies at window position (i) mod 4096: index 4080 is the first
            // byte written at window position 4080.
            items.push_back(Match(bestFrom % WindowSize, bestLength));
            step = bestLength;
        } else {
            items.push_back(Literal(history[at]));
        }
        // Every byte a match covers is entered as well, so that later matches may start in the
        // middle of it.
        for (int k = 0; k < step; ++k, ++at) {
            if (at + MinMatch <= end)
                seen[key(at)].push_back(at);
        }
    }
    return LzssStream(items);
}

std::vector<std::uint8_t> MstFile(const MstHeader& header,
                                  const std::vector<std::uint8_t>& stream) {
    std::vector<std::uint8_t> out;
    // The magic is cut to four characters but not padded; a shorter one would shift every field
    // after it.
    PutText(out, header.magic.substr(0, 4));
    PutLe32(out, header.format);
    PutLe32(out, static_cast<std::uint32_t>(header.width));
    PutLe32(out, static_cast<std::uint32_t>(header.height));
    // A negative length stands for the real size of the stream. Any other value is written
    // unchanged, even if it does not agree with the stream.
    PutLe32(out, static_cast<std::uint32_t>(header.streamLength < 0
                                                ? static_cast<std::int64_t>(stream.size())
                                                : header.streamLength));
    out.insert(out.end(), stream.begin(), stream.end());
    return out;
}

std::vector<std::uint8_t> MstPicture(int width, int height, const std::vector<std::uint8_t>& rgba) {
    // The stream holds the bottom row first.
    std::vector<std::uint8_t> rows;
    // The vector must hold width * height * 4 bytes with the top row first. For an 8 by 4 picture
    // a row is 32 bytes, and bytes 96 to 127 are copied first.
    std::size_t rowBytes = std::size_t(width) * 4;
    for (int y = height - 1; y >= 0; --y)
        rows.insert(rows.end(), rgba.begin() + y * rowBytes, rgba.begin() + (y + 1) * rowBytes);
    MstHeader header;
    header.width = width;
    header.height = height;
    return MstFile(header, LzssCompress(rows));
}

std::vector<std::uint8_t> AmkBytes(const AmkFile& file) {
    std::vector<std::uint8_t> out;
    PutText(out, file.magic.substr(0, 4));
    // The size is only a stored number: the header written here is 32 bytes whatever it says.
    PutLe32(out, static_cast<std::uint32_t>(file.headerSize));
    // The counts stand in the same order as the sections below, and a reader needs them to know
    // where each section ends.
    for (std::size_t count : {file.textures.size(), file.parts.size(), file.tracks.size(),
                              file.sounds.size(), file.events.size()})
        PutLe32(out, static_cast<std::uint32_t>(count));
    PutLe32(out, static_cast<std::uint32_t>(file.frameCount));
    for (const std::string& name : file.textures)
        PutName(out, name);
    for (const AmkPart& p : file.parts) {
        for (std::int32_t v : {p.texture, p.srcX, p.srcY, p.width, p.height, p.pivotX, p.pivotY})
            PutLe32(out, static_cast<std::uint32_t>(v));
    }
    for (const AmkTrack& t : file.tracks) {
        // The fourth number is taken from the keys themselves, so it matches the records that
        // follow. A track of no keys is just these 16 bytes.
        for (std::int32_t v :
             {t.reserved1, t.part, t.reserved2, static_cast<std::int32_t>(t.keys.size())})
            PutLe32(out, static_cast<std::uint32_t>(v));
        // A key takes 36 bytes: the frame, five floats, then three integers.
        for (const AmkKey& k : t.keys) {
            PutLe32(out, static_cast<std::uint32_t>(k.frame));
            for (float v : {k.x, k.y, k.scale, k.rotation, k.alpha})
                PutFloat(out, v);
            for (std::int32_t v : {k.easing, k.visible, k.additive})
                PutLe32(out, static_cast<std::uint32_t>(v));
        }
    }
    for (const std::string& name : file.sounds)
        PutName(out, name);
    for (const AmkEvent& e : file.events) {
        PutLe32(out, static_cast<std::uint32_t>(e.frame));
        PutLe32(out, static_cast<std::uint32_t>(e.sound));
    }
    return out;
}

std::vector<std::uint8_t> PcmWav(int channels, int rate, int bits,
                                 const std::vector<std::uint8_t>& samples) {
    std::vector<std::uint8_t> out;
    // Bytes for one sample on every channel: 16-bit mono gives 2, and so 44100 bytes a second at a
    // rate of 22050.
    int block = channels * bits / 8;
    PutText(out, "RIFF");
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
    // for the data chunk's header make 36.
    PutLe32(out, static_cast<std::uint32_t>(36 + samples.size()));
    PutText(out, "WAVEfmt ");
    PutLe32(out, 16);
    // Format 1 is uncompressed PCM.
    PutLe16(out, 1);
    PutLe16(out, static_cast<std::uint32_t>(channels));
    PutLe32(out, static_cast<std::uint32_t>(rate));
    PutLe32(out, static_cast<std::uint32_t>(rate * block));
    PutLe16(out, static_cast<std::uint32_t>(block));
    PutLe16(out, static_cast<std::uint32_t>(bits));
    PutText(out, "data");
    PutLe32(out, static_cast<std::uint32_t>(samples.size()));
    out.insert(out.end(), samples.begin(), samples.end());
    return out;
}

std::uint32_t RoleFileChecksum(const std::vector<RoleRecord>& records) {
    auto swapHalves = [](std::int32_t v) {
        // Made unsigned first so that the right shift brings in zeros for negative values:
        // 0x00010002 becomes 0x00020001.
        auto w = static_cast<std::uint32_t>(v);
        return w << 16 | w >> 16;
    };
    std::uint32_t r = 0;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const RoleRecord& role = records[i];
        // Everything is joined by exclusive or, so reordering the records does not change the sum;
        // the index term depends only on how many there are. A single record of 1, 2, 3, 4, 5
        // gives 0x00060007, and no records give 0.
        r ^= static_cast<std::uint32_t>(role.kind1) ^ swapHalves(role.kind2) ^
             static_cast<std::uint32_t>(role.kind3) ^ swapHalves(role.points) ^
             static_cast<std::uint32_t>(role.nameIndex) ^ static_cast<std::uint32_t>(31 * i);
    }
    return r;
}

// Count and checksum come from the caller and are not compared with the records; for a matching
// file pass the number of records and the result of RoleFileChecksum. The header takes 16 bytes
// and each record 20.
std::vector<std::uint8_t> RoleFile(const std::string& magic, std::int32_t count,
                                   std::uint32_t checksum, const std::vector<RoleRecord>& records) {
    std::vector<std::uint8_t> out;
    PutText(out, magic.substr(0, 4));
    PutLe32(out, static_cast<std::uint32_t>(count));
    PutLe32(out, checksum);
    PutLe32(out, 0xDEADBEEF);  // reserved: never read
    for (const RoleRecord& role : records) {
        for (std::int32_t v : {role.kind1, role.kind2, role.kind3, role.points, role.nameIndex})
            PutLe32(out, static_cast<std::uint32_t>(v));
    }
    return out;
}
