#pragma once
// Stands in for the movable local-memory handles that cross the image plug-in boundary: a
// handle names a zero-filled block that is locked to reach its bytes and freed by its owner.
// Leaves out real movement, discardable blocks and flags; blocks never move while unlocked.
//
// Both the plug-in and the host link this same code, so a block allocated on one side can be
// locked, sized and freed on the other: the form is a header in front of the bytes, allocated
// with the C library's allocator that both sides share inside one process.

#include <cstddef>

struct MemoryBlockHeader;
using MemoryHandle = MemoryBlockHeader*;

// A zero-filled block of `size` bytes (0 is allowed); null when it cannot be allocated.
MemoryHandle AllocateMemoryBlock(std::size_t size);

// The block's bytes, counting one more lock; null for a null or foreign handle.
void* LockMemoryBlock(MemoryHandle handle);

// Counts one lock less: 1 while the block stays locked, 0 when it is unlocked now (or was not
// locked, or the handle is not valid).
int UnlockMemoryBlock(MemoryHandle handle);

// Frees the block, locked or not: null on success, the handle itself when it is not valid.
MemoryHandle FreeMemoryBlock(MemoryHandle handle);

// The block's size in bytes; 0 for a null or foreign handle.
std::size_t MemoryBlockSize(MemoryHandle handle);

// How many locks the block holds; 0 for a null or foreign handle.
unsigned MemoryBlockLockCount(MemoryHandle handle);
