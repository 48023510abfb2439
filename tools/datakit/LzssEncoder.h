#pragma once
// The LZSS encoder of the data kit: writes streams that the MST decoder reads back exactly.
// Longest-match search over hash chains in the 4096-byte window (which starts as 4080 spaces),
// matches of 3 to 18 bytes, eight items per flag byte.

#include <cstdint>
#include <span>
#include <vector>

struct LzssEncodeOptions {
    // How many earlier positions with the same three bytes are tried per match; more compresses
    // better and takes longer. 0 writes literals only.
    int maxChain = 256;
};

std::vector<std::uint8_t> EncodeLzss(std::span<const std::uint8_t> data,
                                     const LzssEncodeOptions& options = {});
