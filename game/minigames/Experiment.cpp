/*
 * Runs the tube puzzle: TapDown slides a marker, and the end of that slide shows the tube's tick
 * and checks whether the puzzle is solved. Tubes() is the shortest of the four lists, so an index
 * below it is valid in each of them.
 */
#include "game/minigames/Experiment.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/RectTransform.h"
#include "game/minigames/CompleteMiniGame.h"
#include "game/shell/Sounds.h"

size_t Experiment::Tubes() const { return std::min({control.size(), color.size(), lineTrue.size(), ticks.size()}); }

void Experiment::Start() {
  minigames::ShowHint(node(), minigames::kHintClips[kIndex]);
  for (size_t i = 0; i < Tubes(); ++i) {
    if (!color[i] || !control[i]) continue;
    // A slider set below the tube's floor gives an empty column, not a negative one.
    const float height = std::max(0.0f, control[i]->LocalPosition().y + kColumnBase);
    // A slider at local y -100 gives a height of 75; one at -200 would give -25 and is held at 0.
    color[i]->sizeDelta = {kColumnWidth, height};
  }
}

void Experiment::TapDown(int index) {
  if (index < 0 || static_cast<size_t>(index) >= Tubes()) {
    eng::Log::Error("experiment: there is no tube " + std::to_string(index));
    return;
  }
  minigames::HideHint(node());
  const size_t i = static_cast<size_t>(index);
  tapped_.resize(Tubes(), false);
  // A tube already set is a wrong tap; it slides to the same line again.
  sound::Play(tapped_[i] ? Sfx::PuzzleFail : Sfx::PuzzleTap);
  tapped_[i] = true;
  eng::Node* slider = control[i];
  eng::Node* line = lineTrue[i];
  if (!slider || !line) return;
  tweens_.Add(
      eng::Tweens::MoveY(*slider, line->Position().y, kSlideTime)->SetEase(eng::Ease::Linear)->OnComplete([this, i] {
        if (ticks[i]) ticks[i]->SetActive(true);
        // A missing tick is skipped, so it cannot block the solve.
        for (size_t t = 0; t < Tubes(); ++t)
          if (ticks[t] && !ticks[t]->ActiveSelf()) return;
        CompleteMiniGame::Solved(node(), kIndex);
      }));
}

// A tube counts as tapped before its slide ends, so this can return nullptr while the last marker
// still moves.
eng::Node* Experiment::NextTap() const {
  for (size_t i = 0; i < Tubes() && i < buttons.size(); ++i)
    if (i >= tapped_.size() || !tapped_[i]) return buttons[i];
  return nullptr;
}

void Experiment::OnDisable() { tweens_.KillAll(); }
