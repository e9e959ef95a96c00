#pragma once
// The lucky wheel's rules: the eight sectors and their draw table, the disc's
// motion from the start speed to a stop inside the drawn sector, the free
// spin's wait, the reward bar's milestones, and every change the wheel makes
// to the store. A spin's whole outcome (the prize, the bar's count, the free
// spin's time or the video's diamond) is written in one store batch when it
// is drawn, so a game killed mid-spin keeps all of it or none; the panel's
// animation only shows what was saved.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace eng {
class Random;
}
struct DataShop;

namespace wheel {

inline constexpr int kSectors = 8;
inline constexpr int kFreeWait = 10800;  // seconds between free spins
inline constexpr int kBarMax = 20;

struct Sector {
  int drawFrom, drawTo;    // drawn numbers, both included
  float stopFrom, stopTo;  // the stop window, degrees (start included, end excluded)
  int gold;                // the prize, or what a hat sector pays once its hat is owned
  int hat;                 // the hat it pays; -1: a gold sector
};
const std::array<Sector, kSectors>& Sectors();
// The sector of a drawn number 0..99 (a number outside is clamped in).
int SectorOfDraw(int drawn);
// The sector a disc angle (any degrees, only ever decreasing) lies in.
int SectorOfAngle(float angle);
float Normalized(float angle);  // into [0, 360)

// The disc. Full speed until it has entered the 0-10 degree window a second
// time, then braking down to 200 deg/s, then turning until it is inside the
// drawn sector's stop window. Each step tests the arc the frame swept, not
// only where the frame ends, so a slow frame rate cannot skip a window: a
// frame that crosses the stop window stops inside it.
struct Motion {
  static constexpr float kCountFrom = 0.0f, kCountTo = 10.0f, kBrakeTo = 200.0f;
  float angle = 0.0f;  // kept across spins
  float speedSpin = 100.0f;
  float speedStop = 100.0f;
  int target = 0;  // the drawn sector
  int countSpin = 0;
  bool isCountSpin = false;
  bool isSpin = false;
  bool isStop = false;

  void Start(float speed, float deceleration, int sector);
  // Advances by `dt` scaled seconds; true on the step that stops the disc.
  bool Step(float dt);
};

// What a spin decided; saved before the disc turns.
enum class SpinKind { Free, Video };
struct Outcome {
  int drawn = 0;  // 0..99
  int sector = 0;
  int gold = 0;  // gold added; 0 for a hat
  int hat = -1;  // hat index now owned; -1 for gold
  int barBefore = 0, barAfter = 0;
  float speed = 0, deceleration = 0;
};
// Draws the start speed, the deceleration and the number in the wheel's
// order, then writes in one batch: the gold or the hat's "Buy_0_", the bar's
// count (+1 up to 20) and either "TimeSpinFree" (now, whole seconds) or one
// diamond. A hat already owned pays its sector's gold.
Outcome DrawAndSave(eng::Random& random, SpinKind kind, double unixNow);
// Same, from a given draw (tests, and the draw above).
Outcome Save(int drawn, float speed, float deceleration, SpinKind kind, double unixNow);

// Seconds until the next free spin, from the saved "TimeSpinFree" text and the
// wall clock: 0 (a spin is due) for an empty value; an unreadable value logs a
// line and counts as due; a clock set back or a time far ahead never waits
// more than 3 hours.
int FreeWaitLeft(const std::string& saved, double unixNow);
// "<color=#FFFF00>Free</color>\n" + "2h00m00s" / "59m59s" / "59s" / "AVAILABLE".
std::string CountdownText(int secondsLeft);
std::string TwoDigits(int value);

// The reward bar.
struct Milestone {
  int count;  // reached at this count
  int type;   // prefs::kHat or prefs::kSkin
  int index;  // the item
};
const std::array<Milestone, 3>& Milestones();
int BarCount();  // the saved count, clamped into 0..20 (a bad value logs a line)
float BarFill(int count);
float MarkerX(int count);
bool Claimed(int milestone);  // its item is owned
bool Reached(int milestone, int count);
// Milestones reached at `count` whose items are not owned yet, lowest first.
std::vector<int> Pending(int count);
// The claim: "Buy_" and, when `equip` (a claim from the bar), "Use_" in one
// batch. False (nothing written) for a milestone not reached at the saved count.
bool Claim(int milestone, bool equip);
// A won hat put on: "Use_0" (the hat was owned when it was drawn).
void WearHat(int hat);

}  // namespace wheel
