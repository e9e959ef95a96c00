/*
 * Keeps one flag per reason and derives the engine's time scale from all of them together. Hold
 * and Release set or clear a flag and then call Apply, which writes 0 while a flag is set and 1
 * otherwise. Construction leaves the clock alone, so a new module changes nothing until one of
 * these runs.
 */
#include "game/match/PauseReasons.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/runtime/Engine.h"

const char* NameOf(PauseReason reason) {
  switch (reason) {
    case PauseReason::PausePanel:
      return "PausePanel";
    case PauseReason::LavaFreeze:
      return "LavaFreeze";
    case PauseReason::Advert:
      return "Advert";
    case PauseReason::Victory:
      return "Victory";
    case PauseReason::Revive:
      return "Revive";
    case PauseReason::Claim:
      return "Claim";
    case PauseReason::FocusLoss:
      return "FocusLoss";
    case PauseReason::Consent:
      return "Consent";
    case PauseReason::NoConnection:
      return "NoConnection";
  }
  return "?";
}

PauseReasons::PauseReasons(eng::Scene&) {}

PauseReasons& PauseReasons::Of(const eng::Node& node) { return Of(*node.GetScene()); }

void PauseReasons::Hold(PauseReason reason) {
  held_[Index(reason)] = true;
  Apply();
}

void PauseReasons::Release(PauseReason reason) {
  held_[Index(reason)] = false;
  Apply();
}

bool PauseReasons::Paused() const {
  return std::any_of(held_.begin(), held_.end(), [](bool h) { return h; });
}

std::string PauseReasons::Describe() const {
  std::string out;
  // Reasons are joined in enum order, so Advert held before PausePanel still reads
  // PausePanel+Advert.
  for (int i = 0; i < kPauseReasonCount; ++i)
    if (held_[static_cast<size_t>(i)])
      out += (out.empty() ? "" : "+") + std::string(NameOf(static_cast<PauseReason>(i)));
  return out;
}

void PauseReasons::Apply() const { eng::Engine::Current().time.timeScale = Paused() ? 0.0f : 1.0f; }
