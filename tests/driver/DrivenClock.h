#pragma once
// A clock the tests move by hand. It can pose as a machine without a performance counter and
// fail its counter reads on request.

#include "platform/Clock.h"

class DrivenClock : public Clock {
  public:
    static constexpr std::int64_t Frequency = 60000;  // 1000 ticks per frame at 60 per second

    bool QueryFrequency(std::int64_t& ticksPerSecond) override {
        ticksPerSecond = Frequency;
        return highResolution;
    }
    bool QueryCounter(std::int64_t& value) override {
        value = ticks;
        return !failCounter;
    }
    std::uint32_t Milliseconds() override { return milliseconds; }

    void AdvanceFrames(double frames) {
        ticks += static_cast<std::int64_t>(frames * Frequency / 60);
    }

    bool highResolution = true;
    bool failCounter = false;
    std::int64_t ticks = 1'000'000;
    std::uint32_t milliseconds = 5000;
};
