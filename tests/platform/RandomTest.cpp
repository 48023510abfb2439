/*
 * Checks that a seed fixes the sequence, against three known values and then by seeding twice and
 * comparing 100 draws, each within 0 to RandomMax.
 */
#include "platform/Random.h"

#include <gtest/gtest.h>

TEST(Random, SeededSequenceRepeatsAndStaysInFifteenBits) {
    SeedRandom(1);
    // The classic rule's first values for seed 1.
    EXPECT_EQ(Random(), 41);
    EXPECT_EQ(Random(), 18467);
    EXPECT_EQ(Random(), 6334);
    SeedRandom(12345);
    int first[100];
    for (int& v : first)
        v = Random();
    SeedRandom(12345);
    for (int v : first) {
        EXPECT_EQ(Random(), v);
        EXPECT_GE(v, 0);
        EXPECT_LE(v, RandomMax);
    }
}
