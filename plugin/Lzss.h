#pragma once
// The LZSS stream of MST pictures: flag bytes (bit set = literal byte, clear = two-byte match),
// 12-bit window positions, match lengths 3 to 18, over a 4096-byte window that starts as 4080
// spaces with writing at position 4080. The window's last 16 bytes start as zeros.

#include <cstddef>
#include <cstdint>

// Where decoding stopped, so that it can go on once the output has more room.
struct LzssCursor {
    std::size_t next = 0;     // read position in the source
    std::uint32_t flags = 0;  // the flag bits still to use, with the sentinel in bits 8..15
    bool done = false;        // the source is consumed, or it ended inside an item
};

// The room one more item may write behind the output's end (a match copies in pieces).
constexpr std::size_t LzssSlack = 32;

// The loops that decode whole flag bytes: the fastest this processor runs, or the plain one that
// every processor runs (the tests hold both to the same results).
enum class LzssLoop { Fastest, Plain };

// Decodes items of `source` into `out`, whose first `used` bytes are the output so far, while at
// least LzssSlack bytes of `capacity` are free; returns the new count of output bytes. The
// window is the output itself: a position is the byte written that many steps back, or one of
// the window's starting bytes.
std::size_t DecodeLzss(const std::uint8_t* source, std::size_t length, LzssCursor& cursor,
                       std::uint8_t* out, std::size_t used, std::size_t capacity,
                       LzssLoop loop = LzssLoop::Fastest);

// The most bytes a stream of `length` bytes can decode to (eight 18-byte matches per 17 bytes).
inline std::size_t MaxLzssOutput(std::size_t length) {
    return length / 17 * 144 + length * 9;
}
