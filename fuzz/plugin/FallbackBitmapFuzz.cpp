// The picture loader's own bitmap reader, on the file's bytes alone.

#include <cstdlib>

#include "graphics/BitmapReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    BitmapPicture picture;
    if (!ReadFallbackBitmap(data, size, picture))
        return 0;
    std::size_t rows = static_cast<std::size_t>(picture.stride) * picture.header.height;
    if (picture.pixels.size() != rows || rows > size)
        std::abort();
    return 0;
}
