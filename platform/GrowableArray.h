#pragma once
// A pointer with a 32-bit count, as the game keeps its tile, role and result lists. The
// storage grows geometrically so that long role tables stay cheap to list; allocation
// failures are reported by result.

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <type_traits>

#include "platform/NonCopyable.h"

template <typename T>
class GrowableArray : NonCopyable {
    static_assert(std::is_trivially_copyable_v<T>, "elements are moved with realloc");

  public:
    GrowableArray() = default;
    ~GrowableArray() { Clear(); }

    std::int32_t Count() const { return count; }
    bool Empty() const { return count == 0; }
    T& operator[](std::int32_t index) { return items[index]; }
    const T& operator[](std::int32_t index) const { return items[index]; }
    T& Last() { return items[count - 1]; }
    const T& Last() const { return items[count - 1]; }
    T* begin() { return items; }
    T* end() { return items + count; }
    const T* begin() const { return items; }
    const T* end() const { return items + count; }

    // Adds a copy at the end. A failed allocation drops the storage and empties the list.
    bool Append(const T& item) {
        if (count == capacity && !Grow()) {
            Clear();
            return false;
        }
        items[count] = item;
        count += 1;
        return true;
    }

    // Removes the element at `index`, shifting the following ones down; the storage is kept.
    bool EraseAt(std::int32_t index) {
        if (index < 0 || index >= count)
            return false;
        std::memmove(items + index, items + index + 1,
                     sizeof(T) * static_cast<std::size_t>(count - index - 1));
        count -= 1;
        return true;
    }

    // Drops the elements from `newCount` on; the storage is kept.
    void Truncate(std::int32_t newCount) {
        if (newCount >= 0 && newCount < count)
            count = newCount;
    }

    // Gives back the storage; the count becomes 0.
    void Clear() {
        std::free(items);
        items = nullptr;
        count = 0;
        capacity = 0;
    }

    // Makes the list `newCount` zero-filled elements. A negative count or a failed allocation
    // empties the list and fails.
    bool ResizeZeroed(std::int32_t newCount) {
        if (newCount < 0 || (newCount > capacity && !Reallocate(newCount))) {
            Clear();
            return false;
        }
        count = newCount;
        if (count > 0)
            std::memset(static_cast<void*>(items), 0, sizeof(T) * count);
        return true;
    }

  private:
    bool Grow() {
        if (capacity == INT32_MAX)
            return false;
        std::int32_t wanted = capacity < 8               ? 8
                              : capacity > INT32_MAX / 2 ? INT32_MAX
                                                         : capacity * 2;
        return Reallocate(wanted);
    }

    bool Reallocate(std::int32_t newCapacity) {
        void* grown = std::realloc(static_cast<void*>(items),
                                   sizeof(T) * static_cast<std::size_t>(newCapacity));
        if (grown == nullptr)
            return false;
        items = static_cast<T*>(grown);
        capacity = newCapacity;
        return true;
    }

    T* items = nullptr;
    std::int32_t count = 0;
    std::int32_t capacity = 0;
};
