#include "game/minigames/LeverPuzzle.h"

#include "engine/core/Node.h"
#include "game/minigames/CompleteMiniGame.h"
#include "game/shell/Sounds.h"

void LeverPuzzle::Start() { minigames::ShowHint(node(), minigames::kHintClips[static_cast<size_t>(index_)]); }

void LeverPuzzle::Play() {
  minigames::HideHint(node());
  // The lever moves once: a pull of a pulled lever is a wrong tap.
  sound::Play(pulled_ ? Sfx::PuzzleFail : Sfx::PuzzleTap);
  Tapped();
  if (!lever) return;
  pulled_ = true;
  // Taps are not blocked while the lever moves: each one reports completion.
  tweens_.Add(eng::Tweens::ScaleY(*lever, -1.0f, kLeverTime)->SetEase(eng::Ease::Linear)->OnComplete([this] {
    LeverDown();
    CompleteMiniGame::Solved(node(), index_);
  }));
}

void LeverPuzzle::OnDisable() { tweens_.KillAll(); }
