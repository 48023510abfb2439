/*
 * Trims the heap through glibc's malloc_trim, keeping no spare top padding.
 */
#include "platform/ProcessMemory.h"

#include <malloc.h>

void ReturnFreeMemoryToSystem() {
    malloc_trim(0);
}
