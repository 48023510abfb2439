// Any bytes handed to the image reader: decoded or refused, never read past.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/gfx/image/ImageDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A copy of exactly the input's size, so reading past it is caught.
    std::vector<std::uint8_t> bytes(data, data + size);
    DecodedImage image;
    if (DecodeImage(bytes.data(), bytes.size(), image) &&
        image.argb.size() != static_cast<std::size_t>(image.width) * image.height)
        __builtin_trap();
    return 0;
}
