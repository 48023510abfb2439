/*
 * Turns clock ticks into frame numbers. Start fixes the origin, Poll divides the ticks since then
 * by the length of a frame, and MillisecondsToNextFrame measures up to the frame after the last
 * one Poll reported, so both depend on a Start that succeeded.
 */
#include "app/FrameTimer.h"

#include <algorithm>

FrameTimer::FrameTimer(Clock& clock) : clock(&clock) {
    highResolution = 0;
    std::int64_t frequency = 0;
    if (clock.QueryFrequency(frequency) && frequency > 0) {
        ticksPerSecond = frequency;
        highResolution = 1;
    } else {
        ticksPerSecond = 1000;
    }
    frameRate = 60;
}

bool FrameTimer::Read(std::int64_t& ticks) {
    if (highResolution)
        return clock->QueryCounter(ticks);
    ticks = static_cast<std::int64_t>(clock->Milliseconds());  // zero-extended
    return true;
}

int FrameTimer::Start(int rate) {
    frameRate = rate;
    std::int64_t ticks = 0;
    if (!Read(ticks))
        return 0;
    startTicks = ticks;
    lastFrame = 0;
    return 1;
}

// Rounded down to whole ticks: 1000 ticks a second at 60 frames gives 16. The floor of 1 keeps
// Poll from dividing by zero when the rate is zero, negative or above the tick rate.
std::int64_t FrameTimer::TicksPerFrame() const {
    std::int64_t ticksPerFrame = frameRate > 0 ? ticksPerSecond / frameRate : 0;
    return ticksPerFrame > 0 ? ticksPerFrame : 1;
}

int FrameTimer::Poll() {
    std::int64_t ticks = 0;
    if (!Read(ticks))
        return 0;
    std::int64_t elapsed = ticks - startTicks;
    auto frame = static_cast<std::int32_t>(static_cast<std::uint32_t>(elapsed / TicksPerFrame()));
    if (frame == lastFrame)
        return 0;
    // Subtracting unsigned lets the frame number wrap without signed overflow: from 2147483647 to
    // -2147483648 is still 1.
    auto progress = static_cast<std::int32_t>(static_cast<std::uint32_t>(frame) -
                                              static_cast<std::uint32_t>(lastFrame));
    lastFrame = frame;
    return progress;
}

std::uint32_t FrameTimer::MillisecondsToNextFrame() {
    std::int64_t ticks = 0;
    if (!Read(ticks))
        return 0;
    std::int64_t ticksPerFrame = TicksPerFrame();
    std::int64_t next = startTicks + (static_cast<std::int64_t>(lastFrame) + 1) * ticksPerFrame;
    if (next <= ticks)
        return 0;
    // Never longer than a frame: a wrapped millisecond clock would otherwise ask for weeks.
    std::int64_t wait = std::min(next - ticks, ticksPerFrame);
    return static_cast<std::uint32_t>(wait * 1000 / ticksPerSecond);
}
