// The browser's reading of code page 932 names (its C library has only Shift_JIS) against the
// desktop's iconv CP932, for every double-byte code and the single bytes.

#include <gtest/gtest.h>
#include <iconv.h>

#include <cstdio>
#include <string>

#include "platform/Cp932.h"

namespace {

// iconv's CP932 reading of one character, or "?" where it has none.
std::string ThroughIconvCp932(const std::string& bytes) {
    iconv_t cd = iconv_open("UTF-8", "CP932");
    if (cd == reinterpret_cast<iconv_t>(-1))
        return {};
    std::string in = bytes;
    char buffer[16];
    char* inPtr = in.data();
    std::size_t inLeft = in.size();
    char* outPtr = buffer;
    std::size_t outLeft = sizeof buffer;
    std::size_t result = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    iconv_close(cd);
    if (result == static_cast<std::size_t>(-1) || inLeft)
        return "?";
    return std::string(buffer, static_cast<std::size_t>(outPtr - buffer));
}

}  // namespace

TEST(Cp932, ThroughShiftJisReadsEveryDoubleByteCodeAsIconvCp932Does) {
    if (ThroughIconvCp932("A").empty())
        GTEST_SKIP() << "this C library has no CP932";
    int compared = 0, mismatches = 0;
    for (int lead = 0x81; lead <= 0xFC; ++lead) {
        if (lead > 0x9F && lead < 0xE0)
            continue;
        for (int trail = 0x40; trail <= 0xFC; ++trail) {
            if (trail == 0x7F)
                continue;
            std::string bytes = {static_cast<char>(lead), static_cast<char>(trail)};
            std::string want = ThroughIconvCp932(bytes);
            std::string got = Cp932ToUtf8ThroughShiftJis(bytes);
            ++compared;
            if (got != want && mismatches++ < 10) {
                char code[8];
                std::snprintf(code, sizeof code, "%02X%02X", lead, trail);
                ADD_FAILURE() << code << ": \"" << got << "\", iconv CP932 \"" << want << "\"";
            }
        }
    }
    EXPECT_EQ(compared, 60 * 188);
    EXPECT_EQ(mismatches, 0);
}

TEST(Cp932, ThroughShiftJisReadsSingleBytesAndTrailBackslashesAsWindowsDoes) {
    // 0x5C is the backslash, also as the trail byte of a double-byte character.
    EXPECT_EQ(Cp932ToUtf8ThroughShiftJis("\x95\x5C\x5C\x83\x5C"), "表\\ソ");
    EXPECT_EQ(Cp932ToUtf8ThroughShiftJis("a~\xB1\xDF"), "a~ｱﾟ");
    EXPECT_EQ(Cp932ToUtf8ThroughShiftJis("\x87\x40\xED\x40\xFA\x40"), "①纊ⅰ");
    // A lead byte at the end, or without a trail byte, reads as '?'.
    EXPECT_EQ(Cp932ToUtf8ThroughShiftJis("x\x95"), "x?");
    EXPECT_EQ(Cp932ToUtf8ThroughShiftJis("\x95\x20y"), "?y");
    // 0x7F is no trail byte, not even in the user-defined rows, which the table does not hold.
    EXPECT_EQ(Cp932ToUtf8ThroughShiftJis("\xF0\x7Fy"), "?y");
}
