#pragma once
// Schedules the game's reminders once per installation: at the first launch
// every record of the notification table goes to the platform's local
// notifications (records 0 and 1 a number of minutes later, the others at an
// hour of day on the following days). "Subscription" is written only once the
// platform has accepted every record; a refused one is pushed again at the
// next launch. Lives for the whole process (the first instance wins).
#include <cstdint>
#include <set>

#include "engine/core/Component.h"
#include "game/services/NotiData.h"

class NotiController : public eng::Component {
 public:
  NotiTable data;              // set by the scene builder
  static NotiController* ins;  // the surviving instance

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // The platform's preparation (connects to the notification service).
  void Initialize();
  // Minutes (with fraction) from now until the `day`-th coming `hour`:00 in
  // local time: today's counts as the first when that hour is still ahead.
  // Computed as a local date and time, then as Unix seconds, so a change to or
  // from daylight-saving time in between is counted.
  double GetMinutesByHour(int day, int64_t hour) const;
  // Seconds until record `index` (with its `timeDelay`) should fire, fraction dropped.
  int64_t DelaySeconds(int index, int64_t timeDelay) const;
  // Pushes every record the platform has not accepted yet; returns how many
  // were refused (0: all are scheduled and "Subscription" is 1).
  int Schedule();

 private:
  double SecondsUntilHour(int day, int64_t hour) const;
};
