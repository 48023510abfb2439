#include "plugin/Lzss.h"

#include <array>
#include <bit>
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
// the bytes it is producing. May write up to 15 bytes past the end (see LzssSlack). Where it
// can, the last store ends exactly at the end, so that the next match, which reads the bytes
// just before it, reads them from that one store.
// (length - 8) % distance for the short periods, without a division.
constexpr auto TailShifts = [] {
    std::array<std::array<std::uint8_t, 11>, 8> shifts{};
    for (std::uint32_t d = 1; d < 8; ++d) {
        for (std::uint32_t r = 0; r <= 10; ++r)
            shifts[d][r] = static_cast<std::uint8_t>(r % d);
    }
    return shifts;
}();

inline void CopyMatch(std::uint8_t* dst, std::uint32_t distance, std::uint32_t length) {
    if (distance >= 16) {
        // The second piece reads only bytes already there or written by the first.
        std::memcpy(dst, dst - distance, 16);
        if (length > 16)
            std::memcpy(dst + length - 16, dst + length - 16 - distance, 16);
        return;
    }
    if (distance >= 8) {
        for (std::uint32_t k = 0; k < length; k += 8)
            std::memcpy(dst + k, dst + k - distance, 8);
        return;
    }
    // A short period (a repeated pixel, a run of one byte): widen it to eight bytes in a
    // register and store it every whole number of periods, so nothing is read back.
    static constexpr std::uint8_t Steps[8] = {0, 8, 8, 6, 8, 5, 6, 7};  // periods in 8 bytes
    std::uint64_t last;
    std::memcpy(&last, dst - 8, 8);
    std::uint64_t pattern = last >> (8 * (8 - distance));
    for (std::uint32_t have = distance; have < 8; have *= 2)
        pattern |= pattern << (8 * have);
    const std::uint32_t step = Steps[distance];
    if (length <= 8) {
        std::memcpy(dst, &pattern, 8);
        return;
    }
    std::uint32_t k = 0;
    for (; k + 8 < length; k += step)
        std::memcpy(dst + k, &pattern, 8);
    // The same pattern, started `shift` bytes into its period, for the last eight bytes.
    std::uint32_t shift = TailShifts[distance][length - 8];
    std::uint64_t tail = pattern;
    if (shift != 0)
        tail = (pattern >> (8 * shift)) | (pattern << (8 * (step - shift)));
    std::memcpy(dst + length - 8, &tail, 8);
}

// Room that one flag byte's eight items may use: eight 18-byte matches and the overrun.
constexpr std::size_t GroupOutput = 8 * 18 + LzssSlack;
// Source bytes one flag byte's items may read: the flag, eight matches, and eight bytes read at
// once for a run of literals.
constexpr std::size_t GroupInput = 1 + 16 + 8;

}  // namespace

std::size_t DecodeLzss(const std::uint8_t* source, std::size_t length, LzssCursor& cursor,
                       std::uint8_t* out, std::size_t used, std::size_t capacity) {
    std::size_t i = cursor.next;
    std::uint32_t flags = cursor.flags;
    std::size_t pos = used;
    // Whole flag bytes at a time while there is room, without a bound check per item; runs of
    // literals are copied eight bytes at once.
    while (((flags >> 1) & 0x100) == 0 && length - i >= GroupInput && capacity >= GroupOutput &&
           pos <= capacity - GroupOutput && pos >= WindowSize) {
        std::uint32_t group = source[i++];
        flags = (group | 0xFF00u) >> 7;  // as after the group's eighth item
        std::uint32_t items = 8;
        while (true) {
            std::uint32_t literals = static_cast<std::uint32_t>(std::countr_one(group));
            if (literals > items)
                literals = items;
            std::memcpy(out + pos, source + i, 8);
            pos += literals;
            i += literals;
            items -= literals;
            if (items == 0)
                break;
            group >>= literals + 1;
            --items;
            std::uint32_t lo = source[i];
            std::uint32_t hi = source[i + 1];
            i += 2;
            std::uint32_t position = lo | ((hi & 0xF0) << 4);
            std::uint32_t write = static_cast<std::uint32_t>((StartPosition + pos) & WindowMask);
            std::uint32_t distance = (write - position) & WindowMask;
            if (distance == 0)
                distance = WindowSize;
            std::uint32_t count = (hi & 0x0F) + 3;
            CopyMatch(out + pos, distance, count);
            pos += count;
            if (items == 0)
                break;
        }
    }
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
        if (distance <= pos && pos >= 8) {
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
