#pragma once
// The role table read from "SYSTEM\\RULE.DAT": named combinations of three triple kinds that
// score extra points. The file is verified by its checksum and by the range of every field
// the evaluator and the score panel index with.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/GrowableArray.h"

// One role record, five little-endian 32-bit fields in the file.
struct Role {
    std::int32_t kind1 = 0;
    std::int32_t kind2 = 0;
    std::int32_t kind3 = 0;  // -1 stands for any kind
    std::int32_t points = 0;
    std::int32_t nameIndex = 0;  // role-name picture, 0 to MaxRoleNameIndex
};

constexpr std::size_t RoleFileHeaderSize = 16;
constexpr std::size_t RoleRecordSize = 20;
// More roles than any table needs; a larger announced count is refused before allocating.
constexpr std::int32_t MaxRoleCount = 4096;
// The score panel has role-name pictures 0 to 18.
constexpr std::int32_t MaxRoleNameIndex = 18;

// Reads a whole data file by its data name; the game passes ReadDataFile of platform/Files.h.
using DataFileReader = bool (*)(std::string_view name, std::vector<std::uint8_t>& bytes);

// The checksum of `count` records; 0 for a count of 0 or less.
std::uint32_t RoleChecksum(const Role* records, std::int32_t count);

class RoleTable {
  public:
    // Reads the file `path` through `read`. A missing file, a short header or a wrong magic
    // leave the table unchanged; any later failure leaves it empty.
    bool Load(std::string_view path, DataFileReader read);
    // The same over file contents already in memory.
    bool LoadFromMemory(const std::uint8_t* data, std::size_t size);
    void Clear() { roles.Clear(); }

    std::int32_t Count() const { return roles.Count(); }
    const Role& operator[](std::int32_t index) const { return roles[index]; }

  private:
    GrowableArray<Role> roles;
};
