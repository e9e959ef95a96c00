/*
 * Publishes the live home root through a static pointer, records the first login and tells the ad
 * controller when the home screen begins and ends.
 */
#include "game/home/MngHome.h"

#include "engine/runtime/Engine.h"
#include "game/base/PrefKeys.h"
#include "game/match/PauseReasons.h"
#include "game/services/MaxController.h"

MngHome* MngHome::ins = nullptr;

void MngHome::Awake() {
  ins = this;
  PauseReasons::Of(node()).Apply();
}

void MngHome::Start() {
  if (prefs::FirstLogin().Get() == 0) prefs::FirstLogin().Set(1);
  started_ = true;
  MaxController* ads = MaxController::ins;
  if (!ads) return;
  ads->SetHomeScreen(true);
  // Under the mode cards only; a first launch's nickname panel has none.
  if (cardsShown) ads->ShowBanner();
}

void MngHome::OnDestroy() {
  // Clears the pointer only while it is still this root's, so a newer root stays registered.
  if (ins == this) ins = nullptr;
  if (MaxController* ads = MaxController::ins) {
    ads->HideBanner();
    ads->SetHomeScreen(false);
  }
}
