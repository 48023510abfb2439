/*
 * Keeps bytes in one heap block that Append enlarges by whole steps and Reserve to an exact size,
 * both through Reallocate, so growing may move the block and stale earlier Data() pointers.
 */
#include "plugin/GrowBuffer.h"

#include <cstdlib>
#include <cstring>
#include <limits>

namespace {
constexpr std::int64_t MaxCapacity = std::numeric_limits<std::int32_t>::max();
}

GrowBuffer::~GrowBuffer() {
    Empty();
}

int GrowBuffer::SetStep(std::int32_t n) {
    if (n < 1)
        return 0;
    std::lock_guard<std::recursive_mutex> guard(lock);
    step = n;
    return 1;
}

int GrowBuffer::Reallocate(std::int64_t bytes) {
    if (bytes > MaxCapacity)
        return 0;
    void* grown = std::realloc(data, static_cast<std::size_t>(bytes));
    // On failure realloc leaves the old block alone, so data and capacity still match.
    if (!grown && bytes > 0)
        return 0;
    data = static_cast<std::uint8_t*>(grown);
    capacity = static_cast<std::int32_t>(bytes);
    return 1;
}

int GrowBuffer::GrowFor(std::int64_t needed) {
    if (capacity >= needed)
        return 1;
    // Rounds up to whole steps: with capacity 0 and step 102400, needing 102401 gives 2 steps,
    // 204800 bytes.
    std::int64_t steps = (needed - capacity + step - 1) / step;
    return Reallocate(capacity + steps * step);
}

int GrowBuffer::Append(const void* bytes, std::int32_t n) {
    if (n < 0)
        return 0;
    std::lock_guard<std::recursive_mutex> guard(lock);
    if (!GrowFor(static_cast<std::int64_t>(used) + n))
        return 0;
    // An empty append may meet a null data pointer, which memcpy must not get.
    if (n > 0)
        std::memcpy(data + used, bytes, static_cast<std::size_t>(n));
    used += n;
    return 1;
}

int GrowBuffer::Reserve(std::int64_t n) {
    std::lock_guard<std::recursive_mutex> guard(lock);
    if (capacity >= n)
        return 1;
    return Reallocate(n);
}

int GrowBuffer::Empty() {
    std::lock_guard<std::recursive_mutex> guard(lock);
    std::free(data);
    // Cleared with the counts so later appends start afresh; step is kept.
    data = nullptr;
    used = 0;
    capacity = 0;
    return 1;
}
