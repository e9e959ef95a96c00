#include "game/hud/PauseKeys.h"

#include "engine/core/Node.h"
#include "engine/runtime/Engine.h"
#include "game/hud/UIPlay.h"
#include "game/match/MatchContext.h"
#include "game/match/PauseReasons.h"
#include "game/shell/Setting.h"

void PauseKeys::Update() {
  const eng::Input& in = E().input;
  if (!in.KeyPressed(eng::Key::Escape) && !in.PadPressed(eng::PadButton::Start)) return;
  if (pause && pause->node().ActiveInHierarchy()) {
    pause->Resume();
    return;
  }
  PauseIfPlaying();
}

void PauseKeys::OnApplicationFocus(bool focused) {
  if (!focused) PauseIfPlaying();
}

void PauseKeys::OnApplicationPause(bool paused) {
  // In the background the game stands still whatever else holds it, and it
  // comes back under the pause panel when it was playing.
  if (paused) PauseIfPlaying();
  PauseReasons& reasons = PauseReasons::Of(node());
  if (paused)
    reasons.Hold(PauseReason::FocusLoss);
  else
    reasons.Release(PauseReason::FocusLoss);
}

void PauseKeys::PauseIfPlaying() {
  UIPlay* hud = MatchContext::Of(node()).hud;
  // The HUD's own button is what pauses; where it could not be pressed, neither do these.
  if (!hud || !hud->node().ActiveInHierarchy() || PauseReasons::Of(node()).Paused()) return;
  hud->Pause();
}
