// The language mark of a game folder on any bytes: read only within them.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "app/Messages.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // An exact-size copy, so a read past the input is a read past the heap block.
    std::vector<std::uint8_t> bytes(data, data + size);
    volatile bool english = IsEnglishMarker(bytes);
    (void)english;
    return 0;
}
