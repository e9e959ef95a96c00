#include "game/results/Revive.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Tasks.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Text.h"
#include "game/base/ScreenFit.h"
#include "game/characters/Player.h"
#include "game/director/MatchProgress.h"
#include "game/match/MatchContext.h"
#include "game/services/MaxController.h"
#include "game/shell/Loading.h"
#include "game/shell/MngSound.h"
#include "game/shell/Sounds.h"

namespace {

constexpr float kNoThanksDelay = 3.0f;

// Adds each frame's real duration at its end, then shows the button.
eng::Task NoThanksWait(Revive* panel, float period) {
  while (true) {
    co_await eng::EndOfFrame();
    // Open sets timeScale to 0, so scaled time would never reach the period.
    panel->timer += eng::Engine::Current().time.unscaledDeltaTime;
    if (panel->timer >= period) break;
  }
  panel->timer = 0.0f;
  if (panel->noThank) panel->noThank->SetActive(true);
}

}  // namespace

void Revive::Connect(MatchState& state) {
  state.timeUp.Connect(this, [this] { InitRevive(); });
  state.ended.Connect(this, [this](const Outcome& outcome) {
    if (outcome.kind == OutcomeKind::Defeat) InitLose();
  });
}

void Revive::Start() {
  if (popup) FitToScreen(*popup);
}

void Revive::ArrangeOffers() {
  // Two active offers move apart to either side of the middle; a single one sits at x = 0. Callers
  // must therefore activate their button before Open.
  const bool both = revive && getDiamond && revive->ActiveSelf() && getDiamond->ActiveSelf();
  for (auto [button, side] : {std::pair{revive, -1.0f}, std::pair{getDiamond, 1.0f}}) {
    if (!button) continue;
    const eng::Vec3 p = button->LocalPosition();
    button->SetLocalPosition({both ? side * kOfferSpread : 0.0f, p.y, p.z});
  }
}

void Revive::Open() {
  ArrangeOffers();
  node().SetActive(true);
  StartTask(NoThanksWait(this, kNoThanksDelay));
}

void Revive::InitRevive() {
  if (MngSound::ins) MngSound::ins->StopSoundRun();
  if (revive) revive->SetActive(true);
  Open();
  eng::Log::Info("match: the clock ran out; the revive panel is open");
}

void Revive::InitLose() {
  if (leaving_) return;
  sound::Play(Sfx::Defeat);
  if (MngSound::ins) MngSound::ins->StopSoundRun();
  if (getDiamond) getDiamond->SetActive(true);
  // A death decides the defeat: there is no match left to go back to, so an
  // earlier time-out's revive is not offered again (it would bring back a
  // caught player with no match to play).
  if (revive) revive->SetActive(false);
  if (title) title->SetText("YOU DIE");
  Open();
  eng::Log::Info("match: the player died; the defeat panel is open");
}

void Revive::ReviveBtn() {
  sound::Play(Sfx::Click);
  ads::ShowRewardedAd(*this, [this] { isShowAds = true; });
}

void Revive::Update() {
  if (!isShowAds) return;
  isShowAds = false;
  MatchContext& match = MatchContext::Of(node());
  if (match.state->Ended()) {
    // The reward came after the match was decided: the panel's other answers stay.
    eng::Log::Info("match: a revive's reward came after the match was decided; nothing is revived");
    return;
  }
  node().SetActive(false);
  // The offer is the time-out's: the next time-out shows it again, a death never does.
  if (revive) revive->SetActive(false);
  if (Player* player = match.player) {
    player->node().SetActive(true);
    player->Revive();
  }
  // The HUD comes back with the clock through the model's revive.
  match.state->Revive(kReviveSeconds);
  eng::Log::Info("match: revived with " + std::to_string(kReviveSeconds) + " s on the clock");
}

void Revive::NoThanks() {
  if (leaving_) return;
  sound::Play(Sfx::Click);
  ads::ShowInterstitial();
  leaving_ = true;  // before the defeat below: its panel is this one, already open
  // Giving up the revive offer is the match's defeat; after a death it was decided already.
  MatchContext::Of(node()).state->Lose();
  Replay();
}

void Revive::GetDiamond() {
  ads::ShowRewardedAd(*this, [this] {
    if (leaving_) return;
    MatchProgress::PayDefeatDiamond();
    Replay();
  });
}

void Revive::Replay() {
  leaving_ = true;
  // Reloads the scene with the same mode, so the new match repeats the one just lost.
  Loading::LoadScene("Gameplay", MatchConfig{MatchContext::Of(node()).mode});
}
