// Movable memory blocks as one allocation: a small header, then the caller's bytes.

#include "platform/pluginhost/MemoryBlock.h"

#include <cstdint>
#include <cstdlib>

// The layout both sides of the plug-in boundary rely on; 16 bytes keep the data aligned.
struct MemoryBlockHeader {
    std::uint64_t size;
    std::uint32_t lockCount;
    std::uint32_t tag;
};
static_assert(sizeof(MemoryBlockHeader) == 16);

namespace {

// Marks a block of this form, so that a handle of another kind is refused rather than trusted.
constexpr std::uint32_t LiveTag = 0x4B4C424Du;  // "MBLK"

bool IsLive(MemoryHandle handle) {
    return handle && handle->tag == LiveTag;
}

}  // namespace

MemoryHandle AllocateMemoryBlock(std::size_t size) {
    if (size > SIZE_MAX - sizeof(MemoryBlockHeader))
        return nullptr;
    void* raw = std::calloc(1, sizeof(MemoryBlockHeader) + size);
    if (!raw)
        return nullptr;
    MemoryHandle handle = static_cast<MemoryHandle>(raw);
    handle->size = size;
    handle->lockCount = 0;
    handle->tag = LiveTag;
    return handle;
}

void* LockMemoryBlock(MemoryHandle handle) {
    if (!IsLive(handle))
        return nullptr;
    ++handle->lockCount;
    return handle + 1;
}

int UnlockMemoryBlock(MemoryHandle handle) {
    if (!IsLive(handle) || handle->lockCount == 0)
        return 0;
    --handle->lockCount;
    return handle->lockCount > 0 ? 1 : 0;
}

MemoryHandle FreeMemoryBlock(MemoryHandle handle) {
    if (!IsLive(handle))
        return handle;
    handle->tag = 0;
    std::free(handle);
    return nullptr;
}

std::size_t MemoryBlockSize(MemoryHandle handle) {
    return IsLive(handle) ? static_cast<std::size_t>(handle->size) : 0;
}

unsigned MemoryBlockLockCount(MemoryHandle handle) {
    return IsLive(handle) ? handle->lockCount : 0;
}
