/*
 * Drives one mode card from saved keys: the unlock keys decide whether it shows results or a
 * price, and whether a tap starts a match or opens the popup. Play passes Unlock to the popup as
 * the action behind Yes, so paying happens later than the check that allowed the offer, and Unlock
 * checks again. After paying, the card redraws itself and then goes through the home panel to
 * bring the balance on the other cards up to date.
 */
#include "game/home/ModeUI.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/base/PrefKeys.h"
#include "game/home/Home.h"
#include "game/home/Messenge.h"
#include "game/home/MngHome.h"
#include "game/match/MatchContext.h"
#include "game/services/FirebaseController.h"
#include "game/shell/Loading.h"
#include "game/shell/MngSound.h"

namespace {

Messenge* Popup() { return MngHome::ins ? MngHome::ins->messenge : nullptr; }

}  // namespace

void LoadMatchOfMode(int index) {
  const auto mode = ModeFromIndex(index);
  if (!mode) return;
  Loading::LoadScene("Gameplay", MatchConfig{*mode});
}

bool ModeUI::Playable(int index) {
  if (index == 0 || index == 1) return true;
  if (index < 0 || index >= kModeCount) return false;
  return prefs::UnlockMode(index).Get() == 1;
}

std::string ModeUI::MissingForUnlock(int index) {
  // Modes 2, 3 and 4 open in order, as 3 and 4 also require the one before. With 7 diamonds and
  // mode 2 locked, index 3 still gets the full text naming both conditions.
  const bool enough = prefs::Diamond().Get() >= kPrice;
  switch (index) {
    case 2:
      return enough ? "" : "Need <color=#0EFF32>5</color> diamond";
    case 3:
      return enough && prefs::UnlockMode(2).Get() == 1
                 ? ""
                 : "Need <color=#0EFF32>5</color> diamond and Unlock <color=#00FF00>Green</color>";
    case 4:
      return enough && prefs::UnlockMode(3).Get() == 1
                 ? ""
                 : "Need <color=#0EFF32>5</color> diamond and Unlock <color=#FF9000>Orange</color>";
    default:
      return "";
  }
}

std::string ModeUI::UnlockOffer() { return "Unlock level with <color=#0EFF32>5</color> diamond"; }

void ModeUI::OnEnable() {
  if (diamondText) ShowPriceProgress();
}

void ModeUI::Start() {
  if (Playable(index)) {
    if (loseText) loseText->SetText("Lose:" + std::to_string(prefs::LoseMode(index).Get()));
    if (winText) winText->SetText("Win:" + std::to_string(prefs::WinMode(index).Get()));
  }
  // Index 0 stops here, so its card gets its figures but keeps the lock and price objects as the
  // scene set them.
  if (index <= 0) return;
  if (index < kModeCount && prefs::UnlockMode(index).Get() == 1)
    ShowUnlocked();
  else if (diamondText)
    ShowPriceProgress();
}

void ModeUI::ShowPriceProgress() {
  if (!diamondText) return;
  const int balance = prefs::Diamond().Get();
  diamondText->SetText("<color=#FFFF00>" + std::to_string(balance) + "</color>/" + std::to_string(kPrice));
  // The casts keep the fraction: 3 diamonds fill 0.6 of the bar, where integer division would give
  // 0.
  if (diamondProgess) diamondProgess->fillAmount = static_cast<float>(balance) / static_cast<float>(kPrice);
}

void ModeUI::ShowUnlocked() {
  if (loseText) loseText->node().SetActive(true);
  if (winText) winText->node().SetActive(true);
  if (diamondText && diamondText->node().Parent()) diamondText->node().Parent()->SetActive(false);
  if (lockObj) lockObj->SetActive(false);
  if (icon) icon->color = eng::Color::White();
}

void ModeUI::Play() {
  HomeButtonFeedback();
  if (!Playable(index)) {
    Messenge* popup = Popup();
    if (index == kComingSoon) {
      if (popup) popup->Init("Coming Soon");
      return;
    }
    // MissingForUnlock returns empty for an index outside 2 to 4, which would read as ready to
    // unlock, so such cards must leave first.
    if (index < 2 || index >= kModeCount) return;
    const std::string missing = MissingForUnlock(index);
    if (!popup) return;
    if (!missing.empty())
      popup->Init(missing);
    else
      popup->Init(UnlockOffer(), [this] { Unlock(); });
    return;
  }
  if (MngSound::ins) MngSound::ins->StopMusic();
  // The event number counts from one: index 2 logs "start_level_03".
  FirebaseController::LogEvent("start_level_0" + std::to_string(index + 1));
  LoadMatchOfMode(index);
}

void ModeUI::Unlock() {
  // The offer was made with the price at hand; a balance spent since (or a
  // mode already open) must not be paid for again or driven below zero.
  if (Playable(index) || index < 2 || index >= kModeCount || !MissingForUnlock(index).empty()) {
    eng::Log::Info("mode " + std::to_string(index) + " is not unlocked: it is open already or cannot be paid");
    return;
  }
  // The unlock and its price reach the store together: a kill between two
  // separate saves would leave the mode open and the diamonds unspent.
  int balance = 0;
  {
    const prefs::Batch together;
    prefs::UnlockMode(index).Set(1);
    balance = prefs::Diamond().Add(-kPrice);
  }
  ShowUnlocked();
  eng::Log::Info("mode " + std::to_string(index) + " unlocked; " + std::to_string(balance) + " diamonds left");
  const MngHome* mng = MngHome::ins;
  if (!mng || !mng->home) return;
  if (mng->home->diamondText) mng->home->diamondText->SetText(std::to_string(balance));
  // The other cards show the same balance against their own price, so they would keep the old
  // figure without this pass.
  for (ModeUI* card : mng->home->modeUIs)
    if (card && card->diamondText) card->ShowPriceProgress();
}
