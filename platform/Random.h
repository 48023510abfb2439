#pragma once
// The runtime's pseudo-random generator: a linear congruential rule with a 15-bit result,
// seeded once by the program entry (with the time in seconds, or a fixed seed) and by tests.

#include <cstdint>

constexpr int RandomMax = 32767;

// Restarts the sequence from `seed`.
void SeedRandom(unsigned int seed);

// The next value of the sequence, 0 to RandomMax.
int Random();

// The generator's whole state: two runs that agree on it draw the same numbers from here on.
std::uint32_t RandomState();

// A fixed seed for the run: the sequence restarts from it, and the clock readings that only feed
// randomness (the length of the deal's shuffle) are taken from it instead, so the same seed and
// the same input play the same match.
void FixRandomSeed(unsigned int seed);
// Back to the clock (tests).
void ReleaseFixedSeed();
// Whether a fixed seed stands in for the clock, and which.
bool FixedRandomSeed(unsigned int& seed);
