// The browser build carries no DXT decoder (libsquish is not there): DXT pictures do not load.

#include "platform/gfx/image/DxtBlocks.h"

bool DecompressDxt(std::uint8_t*, std::uint32_t, std::uint32_t, const std::uint8_t*, int) {
    return false;
}
