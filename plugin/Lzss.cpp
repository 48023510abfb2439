#include "plugin/Lzss.h"

#include <array>
#include <bit>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <tmmintrin.h>
#endif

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

// (length - 8) % distance for the short periods, without a division.
constexpr auto TailShifts = [] {
    std::array<std::array<std::uint8_t, 11>, 8> shifts{};
    for (std::uint32_t d = 1; d < 8; ++d) {
        for (std::uint32_t r = 0; r <= 10; ++r)
            shifts[d][r] = static_cast<std::uint8_t>(r % d);
    }
    return shifts;
}();

// Copies `length` bytes from `distance` bytes back, byte for byte in effect: a match may repeat
// the bytes it is producing. May write up to 15 bytes past the end (see LzssSlack). Where it
// can, the last store ends exactly at the end, so that the next match, which reads the bytes
// just before it, reads them from that one store.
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

// Where the group loops stop: a position in the source and in the output.
struct GroupState {
    std::size_t next;
    std::size_t pos;
};

bool RoomForGroup(const GroupState& s, std::size_t length, std::size_t capacity) {
    return length - s.next >= GroupInput && capacity >= GroupOutput &&
           s.pos <= capacity - GroupOutput && s.pos >= WindowSize;
}

std::uint32_t MatchDistance(std::uint32_t position, std::size_t pos) {
    std::uint32_t write = static_cast<std::uint32_t>((StartPosition + pos) & WindowMask);
    std::uint32_t distance = (write - position) & WindowMask;
    return distance == 0 ? WindowSize : distance;  // 0: the byte about to be overwritten
}

// Whole flag bytes at a time while there is room, without a bound check per item; runs of
// literals are copied eight bytes at once.
GroupState DecodeGroupsPlain(const std::uint8_t* source, std::size_t length, GroupState s,
                             std::uint8_t* out, std::size_t capacity) {
    std::size_t i = s.next;
    std::size_t pos = s.pos;
    while (RoomForGroup({i, pos}, length, capacity)) {
        std::uint32_t group = source[i++];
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
            std::uint32_t count = (hi & 0x0F) + 3;
            CopyMatch(out + pos, MatchDistance(lo | ((hi & 0xF0) << 4), pos), count);
            pos += count;
            if (items == 0)
                break;
        }
    }
    return {i, pos};
}

#if defined(__x86_64__) || defined(__i386__)
#define LZSS_HAVE_SSSE3 1

// The byte shuffles of the SSSE3 group loop. It keeps the last 16 output bytes in a register,
// so that a match from close behind (a repeated pixel is 4 bytes back) is one shuffle of that
// register instead of a load of bytes still in the store queue.
struct ShuffleTables {
    // Bytes 0..15 and 16..31 of a match `d` bytes back (1..16), from the last 16 bytes.
    std::uint8_t near[17][2][16];
    // The last 16 bytes after such a match of `n` bytes (3..18), from the last 16 before it.
    std::uint8_t nearLast[17][19][16];
    // The last 16 bytes after `n` new bytes (0..18): from the old ones, from new bytes 0..15 and
    // from new bytes 16..31 (0x80 makes a zero).
    std::uint8_t last[19][3][16];
};

constexpr ShuffleTables MakeShuffleTables() {
    ShuffleTables t{};
    for (int d = 1; d <= 16; ++d) {
        for (int j = 0; j < 16; ++j) {
            t.near[d][0][j] = static_cast<std::uint8_t>(16 - d + j % d);
            t.near[d][1][j] = static_cast<std::uint8_t>(16 - d + (16 + j) % d);
            for (int n = 0; n <= 18; ++n) {
                int k = n - 16 + j;
                t.nearLast[d][n][j] = static_cast<std::uint8_t>(k < 0 ? k + 16 : 16 - d + k % d);
            }
        }
    }
    for (int n = 0; n <= 18; ++n) {
        for (int j = 0; j < 16; ++j) {
            int k = n - 16 + j;  // index among the new bytes; negative: an old one
            t.last[n][0][j] = static_cast<std::uint8_t>(k < 0 ? k + 16 : 0x80);
            t.last[n][1][j] = static_cast<std::uint8_t>(k >= 0 && k < 16 ? k : 0x80);
            t.last[n][2][j] = static_cast<std::uint8_t>(k >= 16 ? k - 16 : 0x80);
        }
    }
    return t;
}

alignas(64) constexpr ShuffleTables Shuffles = MakeShuffleTables();

__attribute__((target("ssse3"))) inline __m128i Table(const std::uint8_t* row) {
    return _mm_load_si128(reinterpret_cast<const __m128i*>(row));
}

__attribute__((target("ssse3"))) inline __m128i Shuffle(__m128i v, const std::uint8_t* row) {
    return _mm_shuffle_epi8(v, Table(row));
}

// The last 16 bytes once `n` bytes, `low` then `high`, follow `last`.
__attribute__((target("ssse3"))) inline __m128i Advance(__m128i last, __m128i low, __m128i high,
                                                        std::uint32_t n) {
    const auto& rows = Shuffles.last[n];
    return _mm_or_si128(_mm_or_si128(Shuffle(last, rows[0]), Shuffle(low, rows[1])),
                        Shuffle(high, rows[2]));
}

__attribute__((target("ssse3"))) inline __m128i Load16(const std::uint8_t* p) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

__attribute__((target("ssse3"))) inline void Store16(std::uint8_t* p, __m128i v) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v);
}

// Writes a match of `length` bytes from `distance` back at `dst`, and 14 bytes of slack behind
// it; `last` holds the 16 bytes before `dst` and then the 16 before the match's end.
__attribute__((target("ssse3"))) inline void CopyMatchSsse3(std::uint8_t* dst,
                                                            std::uint32_t distance,
                                                            std::uint32_t length, __m128i& last) {
    if (distance <= 16) {
        const auto& rows = Shuffles.near[distance];
        Store16(dst, Shuffle(last, rows[0]));
        Store16(dst + 16, Shuffle(last, rows[1]));
        last = Shuffle(last, Shuffles.nearLast[distance][length]);
        return;
    }
    // In order: from 17 back, the second piece reads the first.
    __m128i low = Load16(dst - distance);
    Store16(dst, low);
    __m128i high = Load16(dst + 16 - distance);
    Store16(dst + 16, high);
    last = Advance(last, low, high, length);
}

// The same items as DecodeGroupsPlain. Every match writes 32 bytes: the 18 it may need and
// slack that the next items overwrite.
__attribute__((target("ssse3"))) GroupState DecodeGroupsSsse3(const std::uint8_t* source,
                                                              std::size_t length, GroupState s,
                                                              std::uint8_t* out,
                                                              std::size_t capacity) {
    std::size_t i = s.next;
    std::size_t pos = s.pos;
    if (!RoomForGroup({i, pos}, length, capacity))
        return s;
    __m128i last = Load16(out + pos - 16);
    const __m128i none = _mm_setzero_si128();
    while (RoomForGroup({i, pos}, length, capacity)) {
        std::uint32_t group = source[i++];
        if (group == 0) {  // eight matches: the common case of flat pictures
#pragma GCC unroll 8
            for (int k = 0; k < 8; ++k, i += 2) {
                std::uint32_t lo = source[i];
                std::uint32_t hi = source[i + 1];
                std::uint32_t count = (hi & 0x0F) + 3;
                CopyMatchSsse3(out + pos, MatchDistance(lo | ((hi & 0xF0) << 4), pos), count, last);
                pos += count;
            }
            continue;
        }
        std::uint32_t items = 8;
        while (true) {
            std::uint32_t literals = static_cast<std::uint32_t>(std::countr_one(group));
            if (literals > items)
                literals = items;
            __m128i bytes = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(source + i));
            _mm_storel_epi64(reinterpret_cast<__m128i*>(out + pos), bytes);
            last = Advance(last, bytes, none, literals);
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
            std::uint32_t count = (hi & 0x0F) + 3;
            CopyMatchSsse3(out + pos, MatchDistance(lo | ((hi & 0xF0) << 4), pos), count, last);
            pos += count;
            if (items == 0)
                break;
        }
    }
    return {i, pos};
}

bool HasSsse3() {
    static const bool has = __builtin_cpu_supports("ssse3");
    return has;
}
#endif

GroupState DecodeGroups(const std::uint8_t* source, std::size_t length, GroupState s,
                        std::uint8_t* out, std::size_t capacity, [[maybe_unused]] LzssLoop loop) {
#ifdef LZSS_HAVE_SSSE3
    if (loop == LzssLoop::Fastest && HasSsse3())
        return DecodeGroupsSsse3(source, length, s, out, capacity);
#endif
    return DecodeGroupsPlain(source, length, s, out, capacity);
}

}  // namespace

std::size_t DecodeLzss(const std::uint8_t* source, std::size_t length, LzssCursor& cursor,
                       std::uint8_t* out, std::size_t used, std::size_t capacity, LzssLoop loop) {
    std::uint32_t flags = cursor.flags;
    std::size_t i = cursor.next;
    std::size_t pos = used;
    while (true) {
        // Back to whole flag bytes as soon as the next item starts one and there is room; item
        // by item only near the start, near the ends, and where the caller stopped.
        if (((flags >> 1) & 0x100) == 0 && RoomForGroup({i, pos}, length, capacity)) {
            GroupState s = DecodeGroups(source, length, {i, pos}, out, capacity, loop);
            i = s.next;
            pos = s.pos;
            flags = 0x1FE;  // as after a flag byte's eighth item
            continue;
        }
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
        std::uint32_t count = (hi & 0x0F) + 3;
        std::uint32_t distance = MatchDistance(lo | ((hi & 0xF0) << 4), pos);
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
