#pragma once
// A growable byte buffer with a lock of its own: the decoder's output. It grows by a fixed step
// (or once to a known size) and hands out room to write in place, so a decoder can fill it in
// bulk under one lock instead of appending byte by byte.

#include <cstdint>
#include <mutex>

#include "platform/NonCopyable.h"

class GrowBuffer : NonCopyable {
  public:
    GrowBuffer() = default;
    ~GrowBuffer();

    // The growth step; 0 (nothing changed) when n is below 1.
    int SetStep(std::int32_t n);
    // Appends n bytes, growing by whole steps when they do not fit: 1, or 0 when the buffer
    // cannot grow (the bytes in use stay valid).
    int Append(const void* bytes, std::int32_t n);
    // Grows the capacity to at least n bytes in one reallocation: 1/0.
    int Reserve(std::int64_t n);
    // Makes room for at least `room` bytes behind the used ones (growing by steps), then lets
    // `fill(data, used, capacity)` write behind the used bytes and return the new count in use,
    // all under the lock. 1, or 0 when the buffer cannot grow.
    template <class Fill>
    int Produce(std::int32_t room, Fill fill);
    // Frees the block: 1.
    int Empty();

    const std::uint8_t* Data() const { return data; }
    std::int32_t Used() const { return used; }
    std::int32_t Capacity() const { return capacity; }

  private:
    int GrowFor(std::int64_t needed);    // lock held
    int Reallocate(std::int64_t bytes);  // lock held

    std::uint8_t* data = nullptr;
    std::int32_t used = 0;
    std::int32_t capacity = 0;
    std::int32_t step = 102400;
    std::recursive_mutex lock;
};

template <class Fill>
int GrowBuffer::Produce(std::int32_t room, Fill fill) {
    std::lock_guard<std::recursive_mutex> guard(lock);
    if (room < 0 || !GrowFor(static_cast<std::int64_t>(used) + room))
        return 0;
    used = fill(data, used, capacity);
    return 1;
}
