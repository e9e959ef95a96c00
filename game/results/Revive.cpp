#include "game/results/Revive.h"

#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Text.h"
#include "game/hud/Joystick.h"
#include "game/hud/UIPlay.h"
#include "game/match/MatchContext.h"
#include "game/match/MngUI.h"
#include "game/results/Win.h"
#include "game/shell/MngSound.h"
#include "game/shell/PrefKeys.h"

namespace {
constexpr float kNoThanksDelay = 3.0f;
}

bool Revive::Open() {
  MatchContext& match = MatchContext::Of(node());
  if (match.ui && match.ui->win && match.ui->win->node().ActiveInHierarchy()) return false;
  if (MngSound::ins) MngSound::ins->StopSoundRun();
  if (UIPlay* hud = match.hud) {
    if (hud->textTime) hud->textTime->node().SetActive(false);
    if (hud->joystickLeft) hud->joystickLeft->node().SetActive(false);
  }
  E().time.timeScale = 0.0f;
  node().SetActive(true);
  timer = 0.0f;
  waiting_ = true;
  return true;
}

void Revive::InitRevive() {
  if (!Open()) return;
  if (revive) revive->SetActive(true);
  eng::Log::Info("match: the clock ran out; the revive panel is open");
}

void Revive::InitLose() {
  MatchContext& match = MatchContext::Of(node());
  if (match.ui && match.ui->win && match.ui->win->node().ActiveInHierarchy()) return;
  if (MngSound::ins) MngSound::ins->PlaySound(11);
  if (getDiamond) getDiamond->SetActive(true);
  if (title) title->SetText("YOU DIE");
  prefs::IntKey lost = prefs::LoseMode(static_cast<int>(match.mode));
  lost.Set(lost.Get() + 1);
  Open();
  eng::Log::Info("match: the player died; the defeat panel is open");
}

void Revive::NoThanks() {
  if (MngSound::ins) MngSound::ins->PlaySound(0);
  E().time.timeScale = 1.0f;
  const MatchContext& match = MatchContext::Of(node());
  if (revive && revive->ActiveSelf()) {
    prefs::IntKey lost = prefs::LoseMode(static_cast<int>(match.mode));
    lost.Set(lost.Get() + 1);
  }
  E().scenes.LoadScene("Gameplay", MatchConfig{match.mode});
}

void Revive::Update() {
  if (!waiting_) return;
  timer += E().time.unscaledDeltaTime;
  if (timer < kNoThanksDelay) return;
  timer = 0.0f;
  waiting_ = false;
  if (noThank) noThank->SetActive(true);
}
