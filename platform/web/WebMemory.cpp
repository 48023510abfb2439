// The browser's heap only grows: there is nothing to give back.

#include "platform/ProcessMemory.h"

void ReturnFreeMemoryToSystem() {}
