#include "plugin/Lzss.h"

#include <cstring>

namespace {

constexpr std::uint32_t WindowSize = 4096;
constexpr std::uint32_t WindowMask = WindowSize - 1;
constexpr std::uint32_t StartPosition = 4080;

// A match whose source lies (partly) before the first output byte: those window bytes still
// hold their starting values, spaces below 4080 and zeros above.
void CopyFromStartingWindow(std::uint8_t* out, std::size_t pos, std::uint32_t distance,
                            std::uint32_t length) {
    for (std::uint32_t k = 0; k < length; ++k) {
        std::int64_t back = static_cast<std::int64_t>(pos + k) - distance;
        std::uint8_t c;
        if (back >= 0) {
            c = out[back];
        } else if (back >= -static_cast<std::int64_t>(StartPosition)) {
            c = 0x20;
        } else {
            c = 0;
        }
        out[pos + k] = c;
    }
}

// Copies `length` bytes from `distance` bytes back, byte for byte in effect: a match may repeat
// the bytes it is producing. Writes up to 8 bytes past the end (see LzssSlack).
inline void CopyMatch(std::uint8_t* dst, std::uint32_t distance, std::uint32_t length) {
    if (distance >= 8) {
        const std::uint8_t* from = dst - distance;
        for (std::uint32_t k = 0; k < length; k += 8)
            std::memcpy(dst + k, from + k, 8);
        return;
    }
    // A short period: lay down one whole period that is at least 8 bytes long, then repeat it in
    // 8-byte pieces, each read entirely from bytes already written.
    std::uint32_t period = distance * ((8 + distance - 1) / distance);
    std::uint32_t head = length < period ? length : period;
    const std::uint8_t* from = dst - distance;
    for (std::uint32_t k = 0; k < head; ++k)
        dst[k] = from[k];
    for (std::uint32_t k = period; k < length; k += 8)
        std::memcpy(dst + k, dst + k - period, 8);
}

}  // namespace

std::size_t DecodeLzss(const std::uint8_t* source, std::size_t length, LzssCursor& cursor,
                       std::uint8_t* out, std::size_t used, std::size_t capacity) {
    std::size_t i = cursor.next;
    std::uint32_t flags = cursor.flags;
    std::size_t pos = used;
    while (true) {
        if (i >= length) {
            cursor.done = true;
            break;
        }
        if (capacity < LzssSlack || pos > capacity - LzssSlack)
            break;  // the caller makes room
        flags >>= 1;
        if ((flags & 0x100) == 0)
            flags = source[i++] | 0xFF00u;
        if (flags & 1) {
            if (i >= length) {
                cursor.done = true;
                break;
            }
            out[pos++] = source[i++];
            continue;
        }
        if (i + 1 >= length) {  // a match needs two bytes
            cursor.done = true;
            i = length;
            break;
        }
        std::uint32_t lo = source[i];
        std::uint32_t hi = source[i + 1];
        i += 2;
        std::uint32_t position = lo | ((hi & 0xF0) << 4);
        std::uint32_t count = (hi & 0x0F) + 3;
        std::uint32_t write = static_cast<std::uint32_t>((StartPosition + pos) & WindowMask);
        std::uint32_t distance = (write - position) & WindowMask;
        if (distance == 0)
            distance = WindowSize;  // the byte about to be overwritten
        if (distance <= pos) {
            CopyMatch(out + pos, distance, count);
        } else {
            CopyFromStartingWindow(out, pos, distance, count);
        }
        pos += count;
    }
    cursor.next = i;
    cursor.flags = flags;
    return pos;
}
