#include "game/hud/Boosters.h"

#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/base/PrefKeys.h"
#include "game/base/ScreenFit.h"
#include "game/characters/Player.h"
#include "game/hud/UIPlay.h"
#include "game/match/MatchContext.h"
#include "game/services/MaxController.h"
#include "game/shell/MngSound.h"
#include "game/shell/Sounds.h"

namespace {
void Click() { sound::Play(Sfx::Click); }
}  // namespace

void Boosters::Start() {
  if (popup) FitToScreen(*popup);
  const MatchContext& match = MatchContext::Of(node());
  // Where lasting out the clock wins, the booster takes time off.
  if (match.Settings().clockWins && titleTime) titleTime->SetText("-20 SECONDS");
  if (!match.Settings().magnet) {
    if (magnet) magnet->SetActive(false);
    if (speed) speed->SetLocalPosition({-kPairX, kPairY, 0.0f});
    if (time) time->SetLocalPosition({kPairX, kPairY, 0.0f});
  }
}

void Boosters::Speed() {
  Click();
  ads::ShowRewardedAd(*this, [this] {
    Player* player = MatchContext::Of(node()).player;
    if (!player) {
      eng::Log::Info("boosters: no player to speed up; the popup stays open");
      return;
    }
    player->BoostSpeed();
    Rewarded();
  });
}

void Boosters::Time() {
  Click();
  ads::ShowRewardedAd(*this, [this] {
    MatchContext& match = MatchContext::Of(node());
    // The clock starts from this length: a reward after the start changes nothing on it.
    match.state->timeBegin += match.Settings().clockWins ? -kTimeBonus : kTimeBonus;
    Rewarded();
  });
}

void Boosters::Magnet() {
  Click();
  ads::ShowRewardedAd(*this, [this] {
    Player* player = MatchContext::Of(node()).player;
    if (!player) {
      eng::Log::Info("boosters: no player to give the magnet; the popup stays open");
      return;
    }
    player->isMagnet = true;
    Rewarded();
  });
}

// The booster has to be applied before this call: in the fight Close starts the battle, and the
// clock takes its length from timeBegin.
void Boosters::Rewarded() {
  prefs::Diamond().Add(1);
  eng::Log::Info("boosters: a booster taken, one diamond granted");
  Close();
}

void Boosters::Exit() {
  Click();
  Close();
}

void Boosters::Close() {
  MatchContext& match = MatchContext::Of(node());
  UIPlay* hud = match.hud;
  // The countdown goes on after the popup: it must not go away with it.
  if (hud && hud->textStartTime) {
    eng::Node* home = countdownHome ? countdownHome : &hud->node();
    hud->textStartTime->node().SetParent(home, false);
  }
  node().SetActive(false);
  // Without a countdown, play begins when the popup goes.
  if (!match.Settings().startCountdown) match.state->StartPlay();
}
