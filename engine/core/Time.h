#pragma once
// Frame time, scaled by the time scale, and the clocks it is read from.
#include <memory>

namespace eng {

// Source of real time and of the wall clock. Tests and headless runs use
// VirtualClock, so that a frame pacer sleeping at the end of a frame sleeps in
// virtual time and a calendar date moves with the simulated seconds.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual double Now() const = 0;          // seconds since some fixed start
  virtual void Sleep(double seconds) = 0;  // blocks (or advances) for that long
  // Blocks (or advances) until Now() reaches `when`, an absolute time on this
  // clock: a late wake-up does not add to the next wait. Returns at once when
  // `when` has passed.
  virtual void SleepUntil(double when) { Sleep(when - Now()); }
  // Unix time (seconds since 1970-01-01 00:00:00 UTC, with fraction) at the moment of the call.
  virtual double UnixNow() const = 0;
};

// Reads the system's wall clock, so a clock the user sets back is seen as set back.
double SystemUnixNow();
// The calling thread's CPU time, and the time since the machine booted, in
// milliseconds (the system's per-thread and boot clocks).
double ThreadCpuMs();
double BootClockMs();

class RealClock final : public Clock {
 public:
  // The wall clock follows the system's calendar clock.
  RealClock();
  // The wall clock starts at `unixAtStart` and moves with the steady clock.
  explicit RealClock(double unixAtStart);
  double Now() const override;
  void Sleep(double seconds) override;
  void SleepUntil(double when) override;  // clock_nanosleep to an absolute monotonic time
  double UnixNow() const override;

 private:
  double origin_;
  bool fixedStart_ = false;
  double unixAtStart_ = 0.0;
};

class VirtualClock final : public Clock {
 public:
  // The wall clock reads `unixAtStart` at virtual second 0 and moves with the virtual seconds.
  explicit VirtualClock(double unixAtStart = 0.0) : unixAtStart_(unixAtStart) {}
  double Now() const override { return now_; }
  double UnixNow() const override { return unixAtStart_ + now_; }
  // Moves the calendar (not the virtual seconds): the wall clock reads `unix` now.
  void SetUnixNow(double unix) { unixAtStart_ = unix - now_; }
  void Sleep(double seconds) override {
    if (seconds > 0) now_ += seconds;
  }
  void SleepUntil(double when) override { AdvanceTo(when); }
  void Advance(double seconds) { now_ += seconds; }
  // Sets the virtual seconds, backwards too (a replayed step shorter than the pacer's slot).
  void SetNow(double when) { now_ = when; }
  // Moves to `when` unless the clock is already past it (exact, no summing).
  void AdvanceTo(double when) {
    if (when > now_) now_ = when;
  }

 private:
  double now_ = 0.0;
  double unixAtStart_ = 0.0;
};

// Read by game code as the engine's time values; written only by the engine loop.
struct Time {
  float deltaTime = 0.0f;           // unscaled frame time (capped) times timeScale, seconds
  float unscaledDeltaTime = 0.0f;   // real frame time, seconds
  float timeScale = 1.0f;           // 0 pauses scaled time
  double time = 0.0;                // scaled seconds since start-up
  double unscaledTime = 0.0;        // real seconds since start-up, as of this frame's start
  float fixedDeltaTime = 0.02f;     // physics step, seconds
  float maximumDeltaTime = 0.333f;  // cap on one frame's scaled step
  long frameCount = 0;              // frames begun since start-up
  // Real seconds since start-up at the moment of the call (not frozen per frame).
  double RealtimeSinceStartup() const;
  // Unix seconds now, read through the engine's clock: on simulated time the
  // start's epoch plus the simulated seconds, live the system's wall clock.
  double UnixTime() const;

  const Clock* clock = nullptr;
  double startReal = 0.0;
};

}  // namespace eng
