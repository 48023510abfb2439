#include "platform/Cp932.h"

#include <iconv.h>

#include <algorithm>
#include <cstdint>

#include "platform/Cp932Table.h"

namespace {

bool IsLead(unsigned char c) {
    return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

bool IsTrail(unsigned char c) {
    return c >= 0x40 && c <= 0xFC && c != 0x7F;
}

// The rows that the C library's Shift_JIS reads as code page 932 does. The others are code
// page 932's own (the table holds all of them) or empty there, though some Shift_JIS tables
// fill them (the browser's has JIS X 0213 characters in 0xEB, 0xEC and 0xEF).
bool InShiftJisRows(unsigned char lead) {
    return (lead >= 0x81 && lead <= 0x84) || (lead >= 0x88 && lead <= 0x9F) ||
           (lead >= 0xE0 && lead <= 0xEA);
}

void AppendUtf8(std::string& out, std::uint32_t unit) {
    if (unit < 0x80) {
        out += static_cast<char>(unit);
    } else if (unit < 0x800) {
        out += static_cast<char>(0xC0 | unit >> 6);
        out += static_cast<char>(0x80 | (unit & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | unit >> 12);
        out += static_cast<char>(0x80 | (unit >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (unit & 0x3F));
    }
}

std::uint32_t VendorUnit(std::uint16_t code) {
    const Cp932Pair* end = cp932VendorPairs + cp932VendorPairCount;
    const Cp932Pair* found =
        std::lower_bound(cp932VendorPairs, end, code,
                         [](const Cp932Pair& p, std::uint16_t c) { return p.code < c; });
    return found != end && found->code == code ? found->unit : 0;
}

// One double-byte character through the C library's Shift_JIS; false when it has none.
bool ThroughShiftJis(iconv_t cd, unsigned char lead, unsigned char trail, std::string& out) {
    if (cd == reinterpret_cast<iconv_t>(-1))
        return false;
    char in[2] = {static_cast<char>(lead), static_cast<char>(trail)};
    char buffer[8];
    char* inPtr = in;
    std::size_t inLeft = 2;
    char* outPtr = buffer;
    std::size_t outLeft = sizeof buffer;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1) || inLeft)
        return false;
    out.append(buffer, static_cast<std::size_t>(outPtr - buffer));
    return true;
}

}  // namespace

std::string Cp932ToUtf8ThroughShiftJis(std::string_view name) {
    iconv_t cd = iconv_open("UTF-8", "SHIFT_JIS");
    std::string out;
    for (std::size_t i = 0; i < name.size();) {
        auto c = static_cast<unsigned char>(name[i]);
        if (c < 0x80) {
            out += static_cast<char>(c);  // 0x5C and 0x7E are the backslash and tilde here
            ++i;
        } else if (c >= 0xA1 && c <= 0xDF) {
            AppendUtf8(out, 0xFF61 + (c - 0xA1u));  // half-width katakana
            ++i;
        } else if (IsLead(c) && i + 1 < name.size() &&
                   IsTrail(static_cast<unsigned char>(name[i + 1]))) {
            auto trail = static_cast<unsigned char>(name[i + 1]);
            std::uint32_t unit = VendorUnit(static_cast<std::uint16_t>(c << 8 | trail));
            if (c >= 0xF0 && c <= 0xF9) {
                // The user-defined rows: the private use area, 188 characters a lead byte.
                unit = 0xE000 + (c - 0xF0u) * 188 + (trail - 0x40u) - (trail > 0x7F ? 1 : 0);
            }
            if (unit)
                AppendUtf8(out, unit);
            else if (!InShiftJisRows(c) || !ThroughShiftJis(cd, c, trail, out))
                out += '?';
            i += 2;
        } else {
            out += '?';
            i += IsLead(c) && i + 1 < name.size() ? 2 : 1;
        }
    }
    if (cd != reinterpret_cast<iconv_t>(-1))
        iconv_close(cd);
    return out;
}
