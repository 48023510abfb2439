// The local clock on the file-time scale, as the shuffle length is taken from it.

#include <time.h>

#include <chrono>

#include "rules/TilePiles.h"

std::uint64_t TilePiles::LocalTicks() {
    timespec now{};
    if (clock_gettime(CLOCK_REALTIME, &now) != 0)
        return 0;
    tm local{};
    if (localtime_r(&now.tv_sec, &local) == nullptr)
        return 0;
    using namespace std::chrono;
    year_month_day date{year{local.tm_year + 1900}, month{static_cast<unsigned>(local.tm_mon + 1)},
                        day{static_cast<unsigned>(local.tm_mday)}};
    // The file-time epoch lies this many days before the civil calendar's 1970-01-01.
    constexpr std::int64_t DaysFrom1601To1970 = 134774;
    std::int64_t days = sys_days{date}.time_since_epoch().count() + DaysFrom1601To1970;
    if (days < 0)
        return 0;
    std::int64_t seconds = days * 86400 + local.tm_hour * 3600 + local.tm_min * 60 +
                           (local.tm_sec > 59 ? 59 : local.tm_sec);
    std::int64_t milliseconds = now.tv_nsec / 1000000;
    return static_cast<std::uint64_t>(seconds) * 10000000u +
           static_cast<std::uint64_t>(milliseconds) * 10000u;
}
