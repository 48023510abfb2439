#pragma once
// The runtime's pseudo-random generator: a linear congruential rule with a 15-bit result,
// seeded once by the program entry (with the time in seconds) and by tests.

constexpr int RandomMax = 32767;

// Restarts the sequence from `seed`.
void SeedRandom(unsigned int seed);

// The next value of the sequence, 0 to RandomMax.
int Random();
