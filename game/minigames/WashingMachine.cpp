/*
 * Carries the lever puzzle from hint to solved: the tap starts the machine's clip and a lever
 * tween side by side, and the end of the tween reports the puzzle solved.
 */
#include "game/minigames/WashingMachine.h"

#include "engine/anim/LegacyClip.h"
#include "engine/core/Node.h"
#include "game/minigames/CompleteMiniGame.h"

void WashingMachine::Start() { minigames::ShowHint(node(), minigames::kHintClips[kIndex]); }

void WashingMachine::Play() {
  minigames::HideHint(node());
  if (anim) anim->Play();
  if (!lever) return;
  pulled_ = true;
  tweens_.Add(eng::Tweens::ScaleY(*lever, -1.0f, kLeverTime)->SetEase(eng::Ease::Linear)->OnComplete([this] {
    CompleteMiniGame::Solved(node(), kIndex);
  }));
}

void WashingMachine::OnDisable() { tweens_.KillAll(); }
