#pragma once
// The local date and time with its milliseconds, as the system's calendar clock gives them.

struct LocalTime {
    int year = 0;    // e.g. 2026
    int month = 0;   // 1 to 12
    int day = 0;     // 1 to 31
    int hour = 0;    // 0 to 23
    int minute = 0;  // 0 to 59
    int second = 0;  // 0 to 60 (a leap second)
    int millisecond = 0;
};

// 1 with the local time now, 0 when the clock or the time zone cannot be read.
int ReadLocalTime(LocalTime& now);
