/*
 * Keeps one process-wide state that each draw advances, and a separate fixed seed that callers can
 * ask for.
 */
#include "platform/Random.h"

namespace {
std::uint32_t state = 1;
bool fixed = false;
unsigned int fixedSeed = 0;
}  // namespace

void SeedRandom(unsigned int seed) {
    state = seed;
}

int Random() {
    // Unsigned wrap supplies the modulus 2^32; after seed 1 the first draw is 41.
    state = state * 214013u + 2531011u;
    return static_cast<int>((state >> 16) & 0x7FFFu);
}

std::uint32_t RandomState() {
    return state;
}

void FixRandomSeed(unsigned int seed) {
    SeedRandom(seed);
    fixed = true;
    fixedSeed = seed;
}

void ReleaseFixedSeed() {
    fixed = false;
}

bool FixedRandomSeed(unsigned int& seed) {
    if (fixed)
        seed = fixedSeed;
    return fixed;
}
