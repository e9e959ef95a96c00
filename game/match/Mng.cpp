/*
 * Publishes the newest live instance globally and saves the Unix time when one is destroyed.
 */
#include "game/match/Mng.h"

#include <ctime>

#include "game/shell/PrefKeys.h"

Mng* Mng::ins = nullptr;

void Mng::Awake() { ins = this; }

void Mng::OnDestroy() {
  if (ins == this) ins = nullptr;
  prefs::TimeOffline().Set(std::to_string(static_cast<long long>(std::time(nullptr))));
}
