#include "platform/ProcessMemory.h"

#include <malloc.h>

namespace {
constexpr int LargeBlockBytes = 256 * 1024;
}  // namespace

void ReturnLargeBlocksToSystem() {
    mallopt(M_MMAP_THRESHOLD, LargeBlockBytes);
}
