/*
 * Reads the system clocks as floating-point seconds or milliseconds and builds the real clock on
 * them. RealClock counts from its own construction by subtracting origin_, and SleepUntil adds it
 * back to get a system deadline. Time asks its clock when it has one and otherwise falls back.
 */
#include "engine/core/Time.h"

#include <time.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <thread>

namespace eng {

static double SteadySeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

double SystemUnixNow() {
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

static double ClockMs(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  // For example, 2 s and 500000000 ns give 2000 + 500 = 2500 ms.
  return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1.0e6;
}

double ThreadCpuMs() { return ClockMs(CLOCK_THREAD_CPUTIME_ID); }
double BootClockMs() { return ClockMs(CLOCK_BOOTTIME); }

RealClock::RealClock() : origin_(SteadySeconds()) {}
RealClock::RealClock(double unixAtStart) : origin_(SteadySeconds()), fixedStart_(true), unixAtStart_(unixAtStart) {}
double RealClock::UnixNow() const { return fixedStart_ ? unixAtStart_ + Now() : SystemUnixNow(); }
double RealClock::Now() const { return SteadySeconds() - origin_; }
void RealClock::Sleep(double seconds) {
  if (seconds > 0) std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

void RealClock::SleepUntil(double when) {
  // steady_clock is CLOCK_MONOTONIC here, so the deadline is one on the same clock.
  static_assert(std::chrono::steady_clock::is_steady);
  // With origin_ 100 and when 2.5 the target is 102.5, split into 102 s and 500000000 ns.
  const double target = origin_ + when;
  if (target <= SteadySeconds()) return;
  timespec ts{};
  ts.tv_sec = static_cast<time_t>(std::floor(target));
  ts.tv_nsec = static_cast<long>((target - std::floor(target)) * 1e9);
  // clock_nanosleep rejects a nanosecond part of a full second or more.
  if (ts.tv_nsec >= 1000000000L) {
    ts.tv_sec += 1;
    ts.tv_nsec -= 1000000000L;
  }
  // A signal ends the sleep early; retrying with the same absolute deadline adds no delay.
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &ts, nullptr) == EINTR) {
  }
}

// Without a clock this is the frame's frozen value.
double Time::RealtimeSinceStartup() const { return clock ? clock->Now() - startReal : unscaledTime; }
double Time::UnixTime() const { return clock ? clock->UnixNow() : SystemUnixNow(); }

}  // namespace eng
