#pragma once
// Writes role tables ("SYSTEM\\RULE.DAT") for tests, fuzz seeds and the default data set,
// including deliberately damaged ones: another magic, another announced count or checksum.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct RoleRecord {
    std::int32_t kind1 = 0;
    std::int32_t kind2 = 0;
    std::int32_t kind3 = 0;
    std::int32_t points = 0;
    std::int32_t nameIndex = 0;
};

struct RoleTableOptions {
    std::string magic = "ROLE";             // first four bytes, padded with zeros
    std::optional<std::int32_t> count;      // announced count; the records given by default
    std::optional<std::uint32_t> checksum;  // stored checksum; the right one by default
};

// The checksum over `count` records, counting records beyond the list as zeros.
std::uint32_t RoleTableChecksum(const std::vector<RoleRecord>& records, std::int32_t count);

// The file's bytes: header, then every record given (whatever count is announced).
std::vector<std::uint8_t> RoleTableBytes(const std::vector<RoleRecord>& records,
                                         const RoleTableOptions& options = {});

// A full table for tests and fuzz seeds, one role for each role-name picture 0 to 18. The
// default data set ships its own table, written by its generator.
const std::vector<RoleRecord>& DefaultRoles();
