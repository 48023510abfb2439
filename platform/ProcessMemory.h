#pragma once
// How the process heap treats large blocks. No Windows counterpart: its heap already gives
// large blocks back to the system when they are freed.

// Pictures and sounds of megabytes come and go with every scene. glibc's allocator would move
// its threshold for mapping blocks of their own upwards after the first such free and then
// serve them from the heap, which keeps the freed pages resident; a fixed threshold keeps
// every large block mapped on its own, so freeing it gives the memory back.
void ReturnLargeBlocksToSystem();
