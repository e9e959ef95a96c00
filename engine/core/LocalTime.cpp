#include "engine/core/LocalTime.h"

#include <cmath>
#include <ctime>
#include <initializer_list>

namespace eng {

LocalDateTime ToLocalTime(double unixSeconds) {
  tzset();
  const time_t t = static_cast<time_t>(std::floor(unixSeconds));
  std::tm tm{};
  localtime_r(&t, &tm);
  LocalDateTime l;
  l.year = tm.tm_year + 1900;
  l.month = tm.tm_mon + 1;
  l.day = tm.tm_mday;
  l.hour = tm.tm_hour;
  l.minute = tm.tm_min;
  l.second = tm.tm_sec;
  l.dst = tm.tm_isdst > 0;
  l.utcOffsetSeconds = tm.tm_gmtoff;
  return l;
}

int64_t FromLocalTime(const LocalDateTime& local) {
  tzset();
  // Asked twice: once letting the library decide whether daylight-saving time
  // holds, then with each answer, so a repeated hour resolves to its first
  // occurrence whatever the library's own preference.
  auto make = [&](int isdst) {
    std::tm tm{};
    tm.tm_year = local.year - 1900;
    tm.tm_mon = local.month - 1;
    tm.tm_mday = local.day;
    tm.tm_hour = local.hour;
    tm.tm_min = local.minute;
    tm.tm_sec = local.second;
    tm.tm_isdst = isdst;
    const time_t t = std::mktime(&tm);
    struct Result {
      time_t t;
      std::tm tm;
    };
    return Result{t, tm};
  };
  const auto guess = make(-1);
  int64_t best = static_cast<int64_t>(guess.t);
  for (int isdst : {0, 1}) {
    const auto r = make(isdst);
    // Only an answer that keeps the asked wall time is a true reading of it.
    if (r.tm.tm_hour == guess.tm.tm_hour && r.tm.tm_min == guess.tm.tm_min && r.tm.tm_mday == guess.tm.tm_mday &&
        r.tm.tm_isdst == isdst && static_cast<int64_t>(r.t) < best)
      best = static_cast<int64_t>(r.t);
  }
  return best;
}

}  // namespace eng
