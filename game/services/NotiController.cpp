/*
 * Turns the notification table into delayed pushes and remembers in the preferences which ones the
 * platform took. Awake settles the surviving instance and prepares the platform before Start
 * schedules. Schedule leaves out the stored indices, pushes the rest and stores the grown list, so
 * a launch after a refusal pushes only what is still open.
 */
#include "game/services/NotiController.h"

#include <cmath>
#include <sstream>

#include "engine/core/LocalTime.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/runtime/Engine.h"
#include "game/base/PrefKeys.h"

NotiController* NotiController::ins = nullptr;

namespace {

std::set<int> ReadAccepted() {
  std::set<int> out;
  std::stringstream list(prefs::NotiAccepted().Get());
  std::string item;
  while (std::getline(list, item, ',')) {
    // Six digits at most keep std::stoi from overflowing; an empty or non-numeric piece is
    // skipped, so a damaged list costs only its bad entries.
    if (item.empty() || item.size() > 6 || item.find_first_not_of("0123456789") != std::string::npos) continue;
    out.insert(std::stoi(item));
  }
  return out;
}

std::string WriteAccepted(const std::set<int>& accepted) {
  std::string out;
  for (int i : accepted) out += (out.empty() ? "" : ",") + std::to_string(i);
  return out;
}

}  // namespace

void NotiController::Awake() {
  if (ins && ins != this) {
    node().Destroy();
    return;
  }
  if (!ins) {
    ins = this;
    Initialize();
    node().DontDestroyOnLoad();
  }
}

void NotiController::Start() {
  // A duplicate that Awake told to destroy itself must not schedule.
  if (ins != this) return;
  if (prefs::Subscription().Get() != 0) return;  // scheduled on an earlier launch
  Schedule();
}

void NotiController::OnDestroy() {
  if (ins == this) ins = nullptr;
}

void NotiController::Initialize() { E().notifications().Initialize(); }

double NotiController::SecondsUntilHour(int day, int64_t hour) const {
  // Whole seconds, as a clock shows them: a launch at 08:30 is 08:30:00, not
  // the frame's fraction after it (which would drop a second from every delay).
  const double now = std::floor(E().time.UnixTime());
  const eng::LocalDateTime local = eng::ToLocalTime(now);
  eng::LocalDateTime target = local;
  // The hour under way counts as past: at 08:30, day 1 with hour 8 gives tomorrow 08:00 (84600 s),
  // while hour 20 gives today 20:00 (41400 s).
  target.day += local.hour < hour ? day - 1 : day;
  target.hour = static_cast<int>(hour);
  target.minute = 0;
  target.second = 0;
  return static_cast<double>(eng::FromLocalTime(target)) - now;
}

double NotiController::GetMinutesByHour(int day, int64_t hour) const { return SecondsUntilHour(day, hour) / 60.0; }

int64_t NotiController::DelaySeconds(int index, int64_t timeDelay) const {
  if (index < 2) return timeDelay * 60;
  // The index doubles as the day count, spreading the reminders over successive days: at 08:30,
  // record 2 with hour 20 fires tomorrow at 20:00, 127800 s ahead.
  return static_cast<int64_t>(std::floor(SecondsUntilHour(index, timeDelay)));
}

int NotiController::Schedule() {
  if (data.datas.empty()) {
    eng::Log::Error("notifications: the table holds no record to schedule; tried again at the next launch");
    // A non-zero result without touching "Subscription", so an empty table never counts as done.
    return 1;
  }
  std::set<int> accepted = ReadAccepted();
  int refused = 0;
  for (const NotiTable::Entry& e : data.datas) {
    if (accepted.count(e.index)) continue;
    const int64_t delay = DelaySeconds(e.index, e.data.timeDelay);
    if (E().notifications().Push(e.index, e.data.title, e.data.message, delay))
      accepted.insert(e.index);
    else
      ++refused;
  }
  // What was accepted and whether that was all: one decision, one batch.
  prefs::Batch batch;
  prefs::NotiAccepted().Set(WriteAccepted(accepted));
  if (refused == 0) {
    prefs::Subscription().Set(1);
    eng::Log::Info("notifications: " + std::to_string(data.datas.size()) + " reminders scheduled");
  } else {
    eng::Log::Info("notifications: " + std::to_string(refused) + " refused; tried again at the next launch");
  }
  return refused;
}
