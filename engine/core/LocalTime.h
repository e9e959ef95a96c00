#pragma once
// Calendar dates and times in the local time zone, which comes from the
// environment (TZ, as the C library reads it; unset: the system's zone). Read
// again at every call, so a TZ changed while running is followed.
#include <cstdint>

namespace eng {

struct LocalDateTime {
  int year = 1970;
  int month = 1;  // 1..12
  int day = 1;    // 1..31
  int hour = 0;   // 0..23
  int minute = 0;
  int second = 0;
  bool dst = false;           // daylight-saving time is in force (ToLocalTime only)
  long utcOffsetSeconds = 0;  // local minus UTC (ToLocalTime only)
};

// The local date and time of a Unix time (whole seconds, rounded down).
LocalDateTime ToLocalTime(double unixSeconds);

// The Unix time of a local date and time. Fields out of range carry over (day
// 32 is the first of the next month, hour 24 the next day's midnight). A time
// that does not exist locally, skipped by a change to daylight-saving time,
// lands after the change; one that occurs twice gives the earlier moment.
int64_t FromLocalTime(const LocalDateTime& local);

}  // namespace eng
