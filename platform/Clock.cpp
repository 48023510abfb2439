// The system clock on SDL's performance counter and millisecond ticks.
// The counter never fails here; the millisecond clock wraps at 32 bits as on Windows.

#include "platform/Clock.h"

#include <SDL.h>

namespace {

class SdlClock : public Clock {
  public:
    bool QueryFrequency(std::int64_t& ticksPerSecond) override {
        ticksPerSecond = static_cast<std::int64_t>(SDL_GetPerformanceFrequency());
        return ticksPerSecond > 0;
    }
    bool QueryCounter(std::int64_t& ticks) override {
        ticks = static_cast<std::int64_t>(SDL_GetPerformanceCounter());
        return true;
    }
    std::uint32_t Milliseconds() override { return static_cast<std::uint32_t>(SDL_GetTicks64()); }
};

}  // namespace

Clock& SystemClock() {
    static SdlClock clock;
    return clock;
}

void SleepMilliseconds(std::uint32_t milliseconds) {
    SDL_Delay(milliseconds);
}
