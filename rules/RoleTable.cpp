/*
 * Turns the role file's bytes into a table that is accepted or rejected as a whole. LoadFromMemory
 * checks the header, decodes the records into roles, then needs both the checksum and every
 * record's field ranges to pass before it reports success. Load only fetches the bytes for it.
 */
#include "rules/RoleTable.h"

#include <algorithm>

namespace {

std::uint32_t ReadUint32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

std::int32_t ReadInt32(const std::uint8_t* p) {
    return static_cast<std::int32_t>(ReadUint32(p));
}

// Moves the low half of a field to the high half, 3 becoming 0x30000, so equal kind1 and kind2 do
// not cancel out in the checksum's XOR.
std::uint32_t SwapHalves(std::int32_t value) {
    std::uint32_t w = static_cast<std::uint32_t>(value);
    return (w << 16) | (w >> 16);
}

char AsciiLower(std::uint8_t c) {
    return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
}

bool HasRoleMagic(const std::uint8_t* p) {
    return AsciiLower(p[0]) == 'r' && AsciiLower(p[1]) == 'o' && AsciiLower(p[2]) == 'l' &&
           AsciiLower(p[3]) == 'e';
}

bool IsKind(std::int32_t kind) {
    return kind >= 0 && kind <= 8;
}

// The evaluator indexes its kind tables and the score panel its pictures with these fields.
bool IsUsable(const Role& role) {
    // ListCandidates indexes with kind1 and kind2 untested, so only kind3 may be -1.
    return IsKind(role.kind1) && IsKind(role.kind2) && (role.kind3 == -1 || IsKind(role.kind3)) &&
           role.nameIndex >= 0 && role.nameIndex <= MaxRoleNameIndex;
}

}  // namespace

std::uint32_t RoleChecksum(const Role* records, std::int32_t count) {
    std::uint32_t r = 0;
    for (std::int32_t i = 0; i < count; ++i) {
        const Role& role = records[i];
        // The term 31 * i makes zero records count: two of them give 0 ^ 31 = 31. XOR ignores
        // order, so it reflects the number of records, not their sequence.
        r ^= static_cast<std::uint32_t>(role.kind1) ^ SwapHalves(role.kind2) ^
             static_cast<std::uint32_t>(role.kind3) ^ SwapHalves(role.points) ^
             static_cast<std::uint32_t>(role.nameIndex) ^ (31u * static_cast<std::uint32_t>(i));
    }
    return r;
}

bool RoleTable::Load(std::string_view path, DataFileReader read) {
    std::vector<std::uint8_t> bytes;
    if (read == nullptr || !read(path, bytes))
        return false;
    return LoadFromMemory(bytes.data(), bytes.size());
}

bool RoleTable::LoadFromMemory(const std::uint8_t* data, std::size_t size) {
    if (data == nullptr || size < RoleFileHeaderSize || !HasRoleMagic(data))
        return false;
    std::int32_t count = ReadInt32(data + 4);
    std::uint32_t storedChecksum = ReadUint32(data + 8);
    if (count > MaxRoleCount || !roles.ResizeZeroed(count)) {
        roles.Clear();
        return false;
    }
    // Bytes the file does not hold stay zero, even within a record; the checksum decides.
    std::size_t available = size - RoleFileHeaderSize;
    const std::uint8_t* p = data + RoleFileHeaderSize;
    // With 46 bytes and a count of 2, 30 are available: record 0 takes 20 and record 1 the last
    // 10, its other fields staying zero. Bytes beyond the announced records are ignored.
    for (std::int32_t i = 0; i < count && available > 0; ++i) {
        std::uint8_t record[RoleRecordSize] = {};
        std::size_t take = std::min(available, RoleRecordSize);
        std::copy(p, p + take, record);
        p += take;
        available -= take;
        roles[i] = Role{ReadInt32(record), ReadInt32(record + 4), ReadInt32(record + 8),
                        ReadInt32(record + 12), ReadInt32(record + 16)};
    }
    bool valid = RoleChecksum(roles.begin(), count) == storedChecksum &&
                 std::all_of(roles.begin(), roles.end(), IsUsable);
    if (!valid)
        roles.Clear();
    return valid;
}
