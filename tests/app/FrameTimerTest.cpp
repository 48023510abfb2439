#include "app/FrameTimer.h"

#include <gtest/gtest.h>

#include "tests/driver/DrivenClock.h"

namespace {

TEST(FrameTimer, CountsWholePeriodsFromTheStart) {
    DrivenClock clock;
    FrameTimer timer(clock);
    ASSERT_EQ(timer.highResolution, 1);
    timer.Start(60);
    clock.ticks += 999;  // one tick short of a period
    EXPECT_EQ(timer.Poll(), 0);
    clock.ticks += 1;
    EXPECT_EQ(timer.Poll(), 1);
    EXPECT_EQ(timer.Poll(), 0);
    // 2.5 periods after the last reported frame began: two frames at once, and the next report
    // half a period later.
    clock.ticks += 2500;
    EXPECT_EQ(timer.Poll(), 2);
    clock.ticks += 499;
    EXPECT_EQ(timer.Poll(), 0);
    clock.ticks += 1;
    EXPECT_EQ(timer.Poll(), 1);
}

TEST(FrameTimer, MillisecondClockMakesSixteenMillisecondFrames) {
    DrivenClock clock;
    clock.highResolution = false;
    FrameTimer timer(clock);
    EXPECT_EQ(timer.highResolution, 0);
    EXPECT_EQ(timer.ticksPerSecond, 1000);
    timer.Start(60);
    int reports = 0;
    for (int ms = 1; ms <= 160; ++ms) {
        clock.milliseconds += 1;
        if (timer.Poll()) {
            ++reports;
            EXPECT_EQ(ms % 16, 0) << ms;
        }
    }
    EXPECT_EQ(reports, 10);
}

TEST(FrameTimer, WrappedMillisecondsReportANegativeCountAndGoOn) {
    DrivenClock clock;
    clock.highResolution = false;
    clock.milliseconds = 0xFFFFFFF0u;
    FrameTimer timer(clock);
    timer.Start(60);
    // Wrapped, half a frame into one: elapsed is hugely negative.
    clock.milliseconds = 0x18;
    int report = timer.Poll();
    EXPECT_LT(report, 0);
    EXPECT_EQ(timer.Poll(), 0);
    // The loop's sleep to the next frame stays within a frame (24 ms here without the cap).
    EXPECT_LE(timer.MillisecondsToNextFrame(), 16u);
    clock.milliseconds += 16;
    EXPECT_NE(timer.Poll(), 0);
}

TEST(FrameTimer, FailedCounterReads) {
    DrivenClock clock;
    FrameTimer timer(clock);
    timer.Start(60);
    clock.ticks += 5000;
    clock.failCounter = true;
    EXPECT_EQ(timer.Poll(), 0);
    std::int64_t oldStart = timer.startTicks;
    EXPECT_EQ(timer.Start(60), 0);  // the old start time is kept
    EXPECT_EQ(timer.startTicks, oldStart);
    clock.failCounter = false;
    EXPECT_EQ(timer.Poll(), 5);
}

// The loop sleeps this long between polls: never past the next frame's start.
TEST(FrameTimer, TimeToTheNextFrameIsWholeMillisecondsAndZeroOnceItIsDue) {
    DrivenClock clock;  // 60 ticks a millisecond, 1000 a frame
    FrameTimer timer(clock);
    timer.Start(60);
    struct Case {
        std::int64_t ticksIn;
        std::uint32_t milliseconds;
    } cases[] = {{0, 16}, {59, 15}, {60, 15}, {941, 0}, {999, 0}, {1000, 0}, {1500, 0}};
    for (const Case& c : cases) {
        clock.ticks = timer.startTicks + c.ticksIn;
        EXPECT_EQ(timer.MillisecondsToNextFrame(), c.milliseconds) << c.ticksIn;
    }
    // Once the due frame is reported, the wait is for the one after it.
    EXPECT_EQ(timer.Poll(), 1);
    EXPECT_EQ(timer.MillisecondsToNextFrame(), 8u);
    clock.failCounter = true;
    EXPECT_EQ(timer.MillisecondsToNextFrame(), 0u);
}

}  // namespace
