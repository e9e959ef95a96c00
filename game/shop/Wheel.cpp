/*
 * Draws a spin's prize, stores it, and turns the disc to match. DrawAndSave picks the numbers and
 * Save writes the outcome, whose speed, deceleration and sector are what Motion::Start takes; Step
 * then advances the disc until it returns true. The Sectors table ties the two halves together,
 * holding both the draw ranges and the stop windows. Angles decrease as the disc turns, apart from
 * a correction at the stop. The reward bar is a saved count that Save raises and Claim checks
 * against the milestones.
 */
#include "game/shop/Wheel.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/base/PrefKeys.h"

namespace wheel {
namespace {

const std::string kFree = "<color=#FFFF00>Free</color>\n";

// Whether the arc a disc swept from `from` down to `to` (less than a turn)
// meets [lo, hi) on the normalised circle.
bool Sweeps(float from, float to, float lo, float hi) {
  const float f = Normalized(from);
  // Measured from the normalised start, the end may fall below 0, so the window is tried on this
  // turn and on the one below: 5 down to -20 meets [327.5, 347.5) as [-32.5, -12.5).
  const float a = f - (from - to);
  for (float shift : {0.0f, -360.0f})
    if (a < hi + shift && f >= lo + shift) return true;
  return false;
}

bool Inside(float angle, float lo, float hi) {
  const float a = Normalized(angle);
  return a >= lo && a < hi;
}

}  // namespace

const std::array<Sector, kSectors>& Sectors() {
  // Draw ranges must ascend without gaps, since SectorOfDraw reads only drawTo: 33 is above 30 but
  // not above 35, so it gives sector 1. Row k's stop window must lie between k * 45 and (k + 1) *
  // 45 degrees to agree with SectorOfAngle.
  static const std::array<Sector, kSectors> table{{
      {0, 30, 12.5f, 32.5f, 100, -1},
      {31, 35, 57.5f, 77.5f, 100, 12},
      {36, 44, 102.5f, 122.5f, 300, -1},
      {45, 49, 147.5f, 167.5f, 100, 13},
      {50, 64, 192.5f, 212.5f, 1000, -1},
      {65, 69, 237.5f, 257.5f, 100, 14},
      {70, 79, 282.5f, 302.5f, 300, -1},
      {80, 99, 327.5f, 347.5f, 500, -1},
  }};
  return table;
}

int SectorOfDraw(int drawn) {
  drawn = std::clamp(drawn, 0, 99);
  for (int k = 0; k < kSectors; ++k)
    if (drawn <= Sectors()[static_cast<size_t>(k)].drawTo) return k;
  return kSectors - 1;
}

float Normalized(float angle) {
  float a = std::fmod(angle, 360.0f);
  if (a < 0.0f) a += 360.0f;
  // A tiny negative angle plus 360 can round to 360 itself, which belongs to 0.
  return a >= 360.0f ? 0.0f : a;
}

int SectorOfAngle(float angle) { return std::min(kSectors - 1, static_cast<int>(Normalized(angle) / 45.0f)); }

// --- the disc ---

void Motion::Start(float speed, float deceleration, int sector) {
  speedSpin = speed;
  speedStop = deceleration;
  target = std::clamp(sector, 0, kSectors - 1);
  countSpin = 0;
  isCountSpin = false;
  isSpin = true;
  isStop = false;
}

bool Motion::Step(float dt) {
  if (!isSpin) return false;
  const float from = angle;
  angle -= dt * speedSpin;
  if (!isStop) {
    // isCountSpin tells whether the previous step ended inside the window, so leaving it adds no
    // second count. A step with dt 0 counts nothing.
    if (Sweeps(from, angle, kCountFrom, kCountTo) && !isCountSpin && from != angle) {
      if (++countSpin >= 2) isStop = true;
    }
    const float a = Normalized(angle);
    isCountSpin = a > kCountFrom && a < kCountTo;
  }
  if (isStop) {
    // The stop window is tested only once the speed is 200 or less; the disc then keeps that speed
    // until it gets there.
    if (speedSpin > kBrakeTo) {
      speedSpin -= dt * speedStop;
    } else {
      const Sector& s = Sectors()[static_cast<size_t>(target)];
      if (Inside(angle, s.stopFrom, s.stopTo)) {
        speedSpin = 0.0f;
      } else if (Sweeps(from, angle, s.stopFrom, s.stopTo)) {
        // A long frame carried it over the window: back to the window's middle.
        const float middle = (s.stopFrom + s.stopTo) * 0.5f;
        // Adding 360 before fmod keeps the correction from going negative: at 10 degrees with a
        // middle of 22.5 it adds 12.5.
        angle += std::fmod(middle - Normalized(angle) + 360.0f, 360.0f);
        speedSpin = 0.0f;
      }
    }
  }
  if (speedSpin <= 0.0f) {
    isSpin = false;
    return true;
  }
  return false;
}

// --- the outcome ---

Outcome Save(int drawn, float speed, float deceleration, SpinKind kind, double unixNow) {
  Outcome o;
  o.drawn = std::clamp(drawn, 0, 99);
  o.sector = SectorOfDraw(o.drawn);
  o.speed = speed;
  o.deceleration = deceleration;
  const Sector& s = Sectors()[static_cast<size_t>(o.sector)];
  const prefs::Batch together;
  if (s.hat >= 0 && prefs::Buy(prefs::kHat, s.hat).Get() != 1) {
    o.hat = s.hat;
    prefs::Buy(prefs::kHat, s.hat).Set(1);
  } else {
    o.gold = s.gold;
    prefs::Gold().Add(s.gold);
  }
  o.barBefore = BarCount();
  o.barAfter = std::min(kBarMax, o.barBefore + 1);
  // Compared with the raw stored value, so a full bar at 20 is not rewritten, while a stored 25 is
  // brought back to 20.
  if (o.barAfter != prefs::AccumulateReward().Get()) prefs::AccumulateReward().Set(o.barAfter);
  if (kind == SpinKind::Free)
    prefs::TimeSpinFree().Set(std::to_string(static_cast<int64_t>(std::floor(unixNow))));
  else
    prefs::Diamond().Add(1);
  return o;
}

Outcome DrawAndSave(eng::Random& random, SpinKind kind, double unixNow) {
  // Separate statements fix the order of the three draws; as arguments of one call their order
  // would be unspecified, and the same seed could give another outcome.
  const float speed = random.Range(300.0f, 500.0f);
  const float deceleration = random.Range(300.0f, 500.0f);
  const int drawn = random.Range(0, 100);
  return Save(drawn, speed, deceleration, kind, unixNow);
}

// --- the free spin's wait ---

int FreeWaitLeft(const std::string& saved, double unixNow) {
  if (saved.empty()) return 0;
  int64_t at = 0;
  const char* end = saved.data() + saved.size();
  const auto [ptr, ec] = std::from_chars(saved.data(), end, at);
  // The parse must also reach the end of the text, so 12x is refused, not read as 12.
  if (ec != std::errc() || ptr != end) {
    eng::Log::Error("lucky wheel: the saved free-spin time \"" + saved.substr(0, 40) +
                    "\" is no number; a free spin is offered");
    return 0;
  }
  // Rounding up keeps the last fraction of a second as a whole one, so 0 comes only when the wait
  // is over.
  const double left = std::ceil(static_cast<double>(at) + kFreeWait - unixNow);
  if (left > kFreeWait) {
    eng::Log::Info("lucky wheel: the saved free-spin time lies ahead of the clock; the wait is held at 3 hours");
    return kFreeWait;
  }
  return left <= 0.0 ? 0 : static_cast<int>(left);
}

std::string TwoDigits(int value) {
  std::string s = std::to_string(value);
  return s.size() == 1 ? "0" + s : s;
}

std::string CountdownText(int t) {
  if (t <= 0) return kFree + "AVAILABLE";
  const int h = t / 3600, m = (t % 3600) / 60, s = t % 60;
  if (t >= 3600) return kFree + std::to_string(h) + "h" + TwoDigits(m) + "m" + TwoDigits(s) + "s";
  if (t % 3600 >= 60) return kFree + std::to_string(m) + "m" + TwoDigits(s) + "s";
  return kFree + std::to_string(s) + "s";
}

// --- the reward bar ---

const std::array<Milestone, 3>& Milestones() {
  static const std::array<Milestone, 3> table{{{3, prefs::kHat, 3}, {8, prefs::kSkin, 4}, {20, prefs::kSkin, 1}}};
  return table;
}

int BarCount() {
  const int stored = prefs::AccumulateReward().Get();
  const int count = std::clamp(stored, 0, kBarMax);
  if (count != stored)
    eng::Log::Error("lucky wheel: the saved bar count " + std::to_string(stored) + " is outside 0..20; read as " +
                    std::to_string(count));
  return count;
}

float BarFill(int count) { return static_cast<float>(std::clamp(count, 0, kBarMax)) / kBarMax; }
float MarkerX(int count) { return BarFill(count) * 447.4f - 340.0f; }

bool Claimed(int milestone) {
  if (milestone < 0 || milestone >= 3) return false;
  const Milestone& m = Milestones()[static_cast<size_t>(milestone)];
  return prefs::Buy(m.type, m.index).Get() == 1;
}

bool Reached(int milestone, int count) {
  return milestone >= 0 && milestone < 3 && count >= Milestones()[static_cast<size_t>(milestone)].count;
}

std::vector<int> Pending(int count) {
  std::vector<int> out;
  for (int m = 0; m < 3; ++m)
    if (Reached(m, count) && !Claimed(m)) out.push_back(m);
  return out;
}

bool Claim(int milestone, bool equip) {
  // Reached also refuses a milestone outside the table, so it must run before the table is
  // indexed.
  if (!Reached(milestone, BarCount())) return false;
  const Milestone& m = Milestones()[static_cast<size_t>(milestone)];
  const prefs::Batch together;
  prefs::Buy(m.type, m.index).Set(1);
  if (equip) prefs::Use(m.type, m.type == prefs::kHat ? -1 : 0).Set(m.index);
  return true;
}

void WearHat(int hat) {
  if (hat >= 0) prefs::Use(prefs::kHat, -1).Set(hat);
}

}  // namespace wheel
