// The game's threads ask for short time slices, so that they get the processor soon after they
// wake beside busy processes; the threads the renderer and the mixer start later inherit them.

#include <gtest/gtest.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <thread>

#include "platform/Clock.h"

namespace {

// sched_getattr(2)'s structure, as the kernel lays it out.
struct Attributes {
    std::uint32_t size, policy;
    std::uint64_t flags;
    std::int32_t nice;
    std::uint32_t priority;
    std::uint64_t runtime, deadline, period;
    std::uint32_t utilisationMin, utilisationMax;
};

bool ReadAttributes(Attributes& attributes) {
    std::memset(&attributes, 0, sizeof attributes);
    return syscall(SYS_sched_getattr, 0, &attributes, sizeof attributes, 0) == 0;
}

}  // namespace

TEST(TimeSlices, TheThreadAndThoseItStartsLaterRunInShortSlicesWithTheirNiceKept) {
    Attributes before;
    ASSERT_TRUE(ReadAttributes(before));
    std::thread([&] {
        // A nice value of its own (this thread's alone), which the request must leave alone.
        ASSERT_EQ(nice(3), before.nice + 3);
        PreferShortTimeSlices();
        Attributes mine;
        ASSERT_TRUE(ReadAttributes(mine));
        EXPECT_EQ(mine.policy, 0u);
        EXPECT_EQ(mine.nice, before.nice + 3);
        // Kernels before 6.12 neither report nor take a slice of an ordinary thread's own.
        if (before.runtime == 0)
            GTEST_SKIP() << "this kernel gives ordinary threads no slice of their own";
        EXPECT_EQ(mine.runtime, 100'000u);
        Attributes child;
        std::thread([&] { ReadAttributes(child); }).join();
        EXPECT_EQ(child.runtime, 100'000u);
        EXPECT_EQ(child.nice, mine.nice);
    }).join();
}
