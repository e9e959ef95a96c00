#include "game/home/MngHome.h"

#include "engine/runtime/Engine.h"
#include "game/base/PrefKeys.h"
#include "game/match/PauseReasons.h"

MngHome* MngHome::ins = nullptr;

void MngHome::Awake() {
  ins = this;
  PauseReasons::Of(node()).Apply();
}

void MngHome::Start() {
  // The desktop build has no banner to show here.
  if (prefs::FirstLogin().Get() == 0) prefs::FirstLogin().Set(1);
}

void MngHome::OnDestroy() {
  if (ins == this) ins = nullptr;
}
