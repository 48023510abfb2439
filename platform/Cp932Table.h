#pragma once
// The code page 932 characters that plain Shift_JIS tables lack or map otherwise: the row-1
// symbols Windows maps to full-width forms, NEC's row 13, and the NEC-selected and IBM
// extension rows. A C library without code page 932 (the browser's) reads names through its
// Shift_JIS and this table.

#include <cstdint>

struct Cp932Pair {
    std::uint16_t code;  // lead byte << 8 | trail byte
    std::uint16_t unit;  // the character, always in the Basic Multilingual Plane
};

extern const Cp932Pair cp932VendorPairs[];
extern const int cp932VendorPairCount;
