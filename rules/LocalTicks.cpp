// The local clock on the file-time scale, as the shuffle length is taken from it (or from a
// fixed seed in its place).

#include <chrono>

#include "platform/LocalTime.h"
#include "platform/Random.h"
#include "rules/TilePiles.h"

std::uint64_t TilePiles::LocalTicks() {
    LocalTime local;
    if (!ReadLocalTime(local))
        return 0;
    using namespace std::chrono;
    year_month_day date{year{local.year}, month{static_cast<unsigned>(local.month)},
                        day{static_cast<unsigned>(local.day)}};
    // The file-time epoch lies this many days before the civil calendar's 1970-01-01.
    constexpr std::int64_t DaysFrom1601To1970 = 134774;
    std::int64_t days = sys_days{date}.time_since_epoch().count() + DaysFrom1601To1970;
    if (days < 0)
        return 0;
    std::int64_t seconds = days * 86400 + local.hour * 3600 + local.minute * 60 +
                           (local.second > 59 ? 59 : local.second);
    return static_cast<std::uint64_t>(seconds) * 10000000u +
           static_cast<std::uint64_t>(local.millisecond) * 10000u;
}

std::uint64_t TilePiles::ShuffleTicks() {
    unsigned int seed = 0;
    if (FixedRandomSeed(seed))
        return static_cast<std::uint64_t>(seed) * 10000u;
    return LocalTicks();
}
