// The local clock on POSIX: the real-time clock broken down in the local time zone.
// Does: milliseconds truncated from the clock's nanoseconds. Does not: any time zone of its own.

#include "platform/LocalTime.h"

#include <time.h>

int ReadLocalTime(LocalTime& now) {
    timespec clock{};
    if (clock_gettime(CLOCK_REALTIME, &clock) != 0)
        return 0;
    tm local{};
    if (localtime_r(&clock.tv_sec, &local) == nullptr)
        return 0;
    now.year = local.tm_year + 1900;
    now.month = local.tm_mon + 1;
    now.day = local.tm_mday;
    now.hour = local.tm_hour;
    now.minute = local.tm_min;
    now.second = local.tm_sec;
    now.millisecond = static_cast<int>(clock.tv_nsec / 1000000);
    return 1;
}
