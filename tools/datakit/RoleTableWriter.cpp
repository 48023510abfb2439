/*
 * Builds a role table in memory as 32-bit words, lowest byte first: a 16-byte header of magic,
 * count, checksum and a zero word, then 20 bytes for each record. RoleTableBytes settles the count
 * before anything else, because the header and the checksum both depend on it, while the records
 * written depend on the list alone.
 */
#include "tools/datakit/RoleTableWriter.h"

namespace {

// Swaps the two halves: 3000 (0x00000BB8) becomes 0x0BB80000. The cast comes first so that the
// right shift brings in zeros, not copies of the sign bit.
std::uint32_t Rotate16(std::int32_t value) {
    std::uint32_t w = static_cast<std::uint32_t>(value);
    return (w >> 16) | (w << 16);
}

void PutWord(std::vector<std::uint8_t>& out, std::uint32_t word) {
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<std::uint8_t>(word >> shift));
}

}  // namespace

std::uint32_t RoleTableChecksum(const std::vector<RoleRecord>& records, std::int32_t count) {
    std::uint32_t sum = 0;
    for (std::int32_t i = 0; i < count; ++i) {
        // A record past the list counts as zeros, yet its index times 31 still enters the sum. A
        // count of zero or less gives 0.
        RoleRecord r = static_cast<std::size_t>(i) < records.size() ? records[i] : RoleRecord{};
        sum = sum ^ static_cast<std::uint32_t>(r.kind1) ^ Rotate16(r.kind2) ^
              static_cast<std::uint32_t>(r.kind3) ^ Rotate16(r.points) ^
              static_cast<std::uint32_t>(r.nameIndex) ^ static_cast<std::uint32_t>(i) * 31u;
    }
    return sum;
}

std::vector<std::uint8_t> RoleTableBytes(const std::vector<RoleRecord>& records,
                                         const RoleTableOptions& options) {
    std::int32_t count = options.count.value_or(static_cast<std::int32_t>(records.size()));
    std::vector<std::uint8_t> out;
    // A longer magic is cut to four bytes, so the count starts at offset 4 whatever the string's
    // length.
    for (std::size_t i = 0; i < 4; ++i) {
        out.push_back(i < options.magic.size() ? static_cast<std::uint8_t>(options.magic[i]) : 0);
    }
    PutWord(out, static_cast<std::uint32_t>(count));
    PutWord(out, options.checksum ? *options.checksum : RoleTableChecksum(records, count));
    PutWord(out, 0);
    for (const RoleRecord& r : records) {
        for (std::int32_t field : {r.kind1, r.kind2, r.kind3, r.points, r.nameIndex}) {
            PutWord(out, static_cast<std::uint32_t>(field));
        }
    }
    return out;
}

// The list is built on the first call and shared afterwards, so the reference stays good between
// calls.
const std::vector<RoleRecord>& DefaultRoles() {
    // Three of one kind, pairs of neighbours with anything, and a few mixed sets.
    static const std::vector<RoleRecord> roles = {
        {0, 0, 0, 3000, 0},  {5, 5, 5, 3000, 1},  {4, 4, 4, 2000, 2},  {1, 1, 1, 1500, 3},
        {7, 7, 7, 1500, 4},  {2, 2, 2, 1200, 5},  {0, 5, -1, 1000, 6}, {1, 7, -1, 800, 7},
        {3, 8, -1, 800, 8},  {2, 6, -1, 600, 9},  {0, 4, 5, 1500, 10}, {1, 2, 3, 1000, 11},
        {6, 7, 8, 1000, 12}, {3, 6, -1, 700, 13}, {0, 8, -1, 600, 14}, {4, 5, -1, 900, 15},
        {1, 3, 5, 800, 16},  {2, 4, 6, 800, 17},  {3, 5, 7, 800, 18},
    };
    return roles;
}
