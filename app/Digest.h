#pragma once
// A 64-bit FNV-1a hash, for the identity of a data set and the digest of a round: the same bytes
// give the same value on every build, native or browser.

#include <cstddef>
#include <cstdint>
#include <string_view>

class Digest {
  public:
    void AddBytes(const std::uint8_t* bytes, std::size_t count) {
        for (std::size_t i = 0; i < count; ++i)
            value = (value ^ bytes[i]) * Prime;
    }
    void AddText(std::string_view text) {
        AddBytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
        AddInt(static_cast<std::int64_t>(text.size()));
    }
    // Little-endian, whatever the machine's order.
    void AddInt(std::int64_t number) {
        std::uint8_t bytes[8];
        for (int i = 0; i < 8; ++i)
            bytes[i] = static_cast<std::uint8_t>(static_cast<std::uint64_t>(number) >> (8 * i));
        AddBytes(bytes, 8);
    }
    std::uint64_t Value() const { return value; }

  private:
    static constexpr std::uint64_t Prime = 0x100000001b3ull;
    std::uint64_t value = 0xcbf29ce484222325ull;
};
