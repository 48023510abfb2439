// DXT blocks through libsquish.

#include "platform/gfx/image/DxtBlocks.h"

#include <squish.h>

// `rgba` needs room for width * height * 4 bytes; a `dxt` other than 1 or 3 is decoded as DXT5.
bool DecompressDxt(std::uint8_t* rgba, std::uint32_t width, std::uint32_t height,
                   const std::uint8_t* blocks, int dxt) {
    int flags = dxt == 1 ? squish::kDxt1 : dxt == 3 ? squish::kDxt3 : squish::kDxt5;
    squish::DecompressImage(rgba, static_cast<int>(width), static_cast<int>(height), blocks, flags);
    return true;
}
