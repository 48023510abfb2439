#pragma once
// Stands in for the Windows performance counter, millisecond clock and sleep. The frame timer
// reads time only through Clock, so tests can drive it.

#include <cstdint>

class Clock {
  public:
    virtual ~Clock() = default;
    // The counter's ticks per second; false when there is no high-resolution counter.
    virtual bool QueryFrequency(std::int64_t& ticksPerSecond) = 0;
    // The counter's current reading; false when it cannot be read.
    virtual bool QueryCounter(std::int64_t& ticks) = 0;
    // Milliseconds since some fixed moment, wrapping at 32 bits.
    virtual std::uint32_t Milliseconds() = 0;
};

// The system's clocks (SDL's performance counter and tick count).
Clock& SystemClock();

// Sleeps at least `milliseconds`.
void SleepMilliseconds(std::uint32_t milliseconds);

// Asks the system to run this thread, and the threads it starts from now on, in short time
// slices: a thread that sleeps between frames then gets the processor soon after it wakes, also
// beside busy processes. Where the system cannot, nothing changes.
void PreferShortTimeSlices();
