#pragma once
// DXT1, DXT3 and DXT5 blocks to R, G, B, A bytes, rows from the top. Where no decoder is built
// in (the browser), it answers false and the picture does not load.

#include <cstdint>

// `blocks` holds every 4 x 4 block of the picture; `dxt` is 1, 3 or 5.
bool DecompressDxt(std::uint8_t* rgba, std::uint32_t width, std::uint32_t height,
                   const std::uint8_t* blocks, int dxt);
