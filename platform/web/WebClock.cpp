// The system clock in the browser: the page's high-resolution timer in microsecond ticks, and
// a sleep that hands control back to the browser (Asyncify unwinds the main loop meanwhile), so
// the page draws and takes input between the loop's passes.

#include <emscripten.h>

#include <cmath>

#include "platform/Clock.h"

namespace {

class BrowserClock : public Clock {
  public:
    bool QueryFrequency(std::int64_t& ticksPerSecond) override {
        ticksPerSecond = 1000000;
        return true;
    }
    bool QueryCounter(std::int64_t& ticks) override {
        ticks = static_cast<std::int64_t>(std::floor(emscripten_get_now() * 1000.0));
        return true;
    }
    std::uint32_t Milliseconds() override {
        return static_cast<std::uint32_t>(static_cast<std::uint64_t>(emscripten_get_now()));
    }
};

}  // namespace

Clock& SystemClock() {
    static BrowserClock clock;
    return clock;
}

void SleepMilliseconds(std::uint32_t milliseconds) {
    emscripten_sleep(milliseconds);
}

void PreferShortTimeSlices() {}  // the browser schedules the page
