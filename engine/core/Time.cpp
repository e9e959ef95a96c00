/*
 * Measures real seconds on the steady clock, counted from each RealClock's construction, so
 * changes to the system date don't disturb them.
 */
#include "engine/core/Time.h"

#include <chrono>
#include <thread>

namespace eng {

static double SteadySeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

RealClock::RealClock() : origin_(SteadySeconds()) {}
double RealClock::Now() const { return SteadySeconds() - origin_; }
void RealClock::Sleep(double seconds) {
  if (seconds > 0) std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

// Without a clock, this falls back to the frame's frozen unscaledTime.
double Time::RealtimeSinceStartup() const { return clock ? clock->Now() - startReal : unscaledTime; }

}  // namespace eng
