#pragma once
// A straightforward decoder of the MST pictures' LZSS streams, written to the letter of the
// format: a 4096-byte ring window (4080 spaces, then zeros), one output byte at a time. It is
// the baseline of the decoder benchmark and the tests' reference for the fast decoder.

#include <cstddef>
#include <cstdint>
#include <vector>

// Hands every output byte to `put`, one at a time.
template <class Put>
void DecodeLzssBytewise(const std::uint8_t* source, std::size_t length, Put put) {
    std::uint8_t window[4096] = {};
    for (int k = 0; k < 4080; ++k)
        window[k] = 0x20;
    std::uint32_t r = 4080;
    std::uint32_t flags = 0;
    std::size_t i = 0;
    auto emit = [&](std::uint8_t c) {
        put(c);
        window[r] = c;
        r = (r + 1) & 4095;
    };
    while (i < length) {
        flags >>= 1;
        if ((flags & 0x100) == 0)
            flags = source[i++] | 0xFF00u;
        if (i >= length)
            break;
        if (flags & 1) {
            emit(source[i++]);
            continue;
        }
        std::uint32_t lo = source[i++];
        if (i >= length)
            break;
        std::uint32_t hi = source[i++];
        std::uint32_t p = lo | ((hi & 0xF0) << 4);
        std::uint32_t count = (hi & 0x0F) + 3;
        for (std::uint32_t k = 0; k < count; ++k)
            emit(window[(p + k) & 4095]);
    }
}

inline std::vector<std::uint8_t> DecodeLzssStraight(const std::uint8_t* source,
                                                    std::size_t length) {
    std::vector<std::uint8_t> out;
    DecodeLzssBytewise(source, length, [&](std::uint8_t c) { out.push_back(c); });
    return out;
}
