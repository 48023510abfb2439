#pragma once
// Cuts time into numbered frames counted from a start time, so the pace never drifts however
// late the polls come. Missed frames are reported together, and the caller drops them.

#include <cstdint>

#include "platform/Clock.h"

class FrameTimer {
  public:
    explicit FrameTimer(Clock& clock = SystemClock());

    // Takes the start time; 0 (keeping the old start) when the counter cannot be read.
    int Start(int rate);
    // 0 while the last reported frame goes on; else the frames begun since that report.
    int Poll();
    // Whole milliseconds until the next frame begins (0 when it is due or the clock fails).
    std::uint32_t MillisecondsToNextFrame();

    std::int32_t highResolution = 0;
    std::int64_t ticksPerSecond = 1000;
    std::int64_t startTicks = 0;
    std::int32_t frameRate = 60;
    std::int32_t lastFrame = 0;

  private:
    bool Read(std::int64_t& ticks);
    std::int64_t TicksPerFrame() const;
    Clock* clock;
};
