#include "game/minigames/RecycleBin.h"

#include "engine/anim/Animator.h"
#include "engine/core/Node.h"
#include "game/minigames/CompleteMiniGame.h"

void RecycleBin::Start() { minigames::ShowHint(node(), minigames::kHintClips[kIndex]); }

void RecycleBin::Play() {
  minigames::HideHint(node());
  if (!lever) return;
  pulled_ = true;
  // Taps are not blocked while the lever moves: each one reports completion.
  tweens_.Add(eng::Tweens::ScaleY(*lever, -1.0f, kLeverTime)->SetEase(eng::Ease::Linear)->OnComplete([this] {
    if (anim) anim->Play("Run");
    CompleteMiniGame::Solved(node(), kIndex);
  }));
}

void RecycleBin::OnDisable() { tweens_.KillAll(); }
