// The system clock on SDL's performance counter and millisecond ticks.
// The counter never fails here; the millisecond clock wraps at 32 bits as on Windows.

#include "platform/Clock.h"

#include <SDL.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstring>

namespace {

// The kernel's scheduling attributes (sched_setattr(2)); glibc has no wrapper.
struct SchedulingAttributes {
    std::uint32_t size;
    std::uint32_t policy;
    std::uint64_t flags;
    std::int32_t nice;
    std::uint32_t priority;
    std::uint64_t runtime, deadline, period;  // nanoseconds
    std::uint32_t utilisationMin, utilisationMax;
};

// Beside busy processes, a frame woken in the default slice (some 3 ms) waited behind them; the
// shortest slice the kernel takes, a tenth of a millisecond, made late frames rarest.
constexpr std::uint64_t ShortSliceNanoseconds = 100'000;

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

void PreferShortTimeSlices() {
#if defined(SYS_sched_getattr) && defined(SYS_sched_setattr)
    SchedulingAttributes attributes;
    std::memset(&attributes, 0, sizeof attributes);
    if (syscall(SYS_sched_getattr, 0, &attributes, sizeof attributes, 0) != 0)
        return;
    // Only the ordinary policy takes a slice of its own (kernels since 6.12); the rest of the
    // thread's attributes, its nice value among them, stay as they are. Older kernels refuse.
    if (attributes.policy != 0 || attributes.runtime <= ShortSliceNanoseconds)
        return;
    attributes.size = sizeof attributes;
    attributes.flags = 0;
    attributes.runtime = ShortSliceNanoseconds;
    syscall(SYS_sched_setattr, 0, &attributes, 0);
#endif
}
