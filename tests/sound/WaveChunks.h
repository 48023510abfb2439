#pragma once
// The chunks of a RIFF WAVE file as the test fixtures need them. Header only.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/ByteOrder.h"

// Where the first chunk `id` ("fmt ", "data") starts its bytes in `file`, and its size; 0 when
// there is none, or when a chunk on the way runs past the end of the file.
inline std::size_t FindChunk(const std::vector<std::uint8_t>& file, const char* id,
                             std::uint32_t& size) {
    for (std::size_t at = 12; at + 8 <= file.size();) {
        size = ReadLe32(&file[at + 4]);
        std::size_t start = at + 8;
        if (size > file.size() - start)
            return 0;
        if (std::equal(id, id + 4, file.begin() + static_cast<std::ptrdiff_t>(at)))
            return start;
        at = start + size + (size & 1);
    }
    return 0;
}
