#pragma once
// A clock for a replay as fast as the machine runs: every reading is one frame later than the
// last, so every poll of the frame timer finds a new frame due.

#include "platform/Clock.h"

class SteppingClock : public Clock {
  public:
    static constexpr std::int64_t Frequency = 60000;  // 1000 ticks a frame at 60 frames a second

    bool QueryFrequency(std::int64_t& ticksPerSecond) override {
        ticksPerSecond = Frequency;
        return true;
    }
    bool QueryCounter(std::int64_t& value) override {
        ticks += Frequency / 60;
        value = ticks;
        return true;
    }
    std::uint32_t Milliseconds() override { return static_cast<std::uint32_t>(ticks / 60); }

  private:
    std::int64_t ticks = 0;
};
