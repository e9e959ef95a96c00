#include "engine/core/Time.h"

#include <chrono>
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

RealClock::RealClock() : origin_(SteadySeconds()) {}
RealClock::RealClock(double unixAtStart) : origin_(SteadySeconds()), fixedStart_(true), unixAtStart_(unixAtStart) {}
double RealClock::UnixNow() const { return fixedStart_ ? unixAtStart_ + Now() : SystemUnixNow(); }
double RealClock::Now() const { return SteadySeconds() - origin_; }
void RealClock::Sleep(double seconds) {
  if (seconds > 0) std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

double Time::RealtimeSinceStartup() const { return clock ? clock->Now() - startReal : unscaledTime; }
double Time::UnixTime() const { return clock ? clock->UnixNow() : SystemUnixNow(); }

}  // namespace eng
