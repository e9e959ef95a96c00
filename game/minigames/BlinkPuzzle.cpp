/*
 * Runs a tap puzzle in which indexTap names the one key that counts and countTap the progress so
 * far. A matching tap in Play silences that key, then either picks the next key or reports the
 * panel to CompleteMiniGame. Start only logs a mismatch between the scene and the expected key
 * count; the puzzle still runs.
 */
#include "game/minigames/BlinkPuzzle.h"

#include <string>

#include "engine/anim/LegacyClip.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/runtime/Engine.h"
#include "game/minigames/CompleteMiniGame.h"
#include "game/minigames/MiniGameKit.h"
#include "game/shell/Sounds.h"

void BlinkPuzzle::Start() {
  minigames::ShowHint(node(), minigames::kHintClips[static_cast<size_t>(panel_)]);
  if (static_cast<int>(flickers.size()) != keys_ || static_cast<int>(whites.size()) != keys_)
    eng::Log::Error(std::string(minigames::kHintClips[static_cast<size_t>(panel_)]) + ": " + std::to_string(keys_) +
                    " keys expected, the scene has " + std::to_string(flickers.size()) + " blinks and " +
                    std::to_string(whites.size()) + " glows");
}

void BlinkPuzzle::Play(int index) {
  // Taps after the solving one are dropped, so completion is reported once.
  if (countTap >= kTapsToSolve) return;
  if (index != indexTap) {
    sound::Play(Sfx::PuzzleFail);  // a wrong key costs nothing but says so
    return;
  }
  const size_t i = static_cast<size_t>(index);
  // Here index equals indexTap, so this catches a scene with too few keys, such as 4 blinks when
  // the first key is 4.
  if (index < 0 || i >= flickers.size() || i >= whites.size()) {
    eng::Log::Error(std::string(minigames::kHintClips[static_cast<size_t>(panel_)]) + ": there is no key " +
                    std::to_string(index));
    return;
  }
  minigames::HideHint(node());
  sound::Play(Sfx::PuzzleTap);
  if (flickers[i]) flickers[i]->Stop();
  if (whites[i]) whites[i]->SetActive(false);
  countTap += 1;
  if (countTap < kTapsToSolve) {
    // Counts the blinks present rather than keys_, so the drawn key is a valid index into
    // flickers.
    const int keys = static_cast<int>(flickers.size());
    int next = index;
    // Any key but the one just tapped; with a single key there is no other.
    if (keys > 1)
      while (next == index) next = E().random.Range(0, keys);
    indexTap = next;
    if (flickers[static_cast<size_t>(next)]) flickers[static_cast<size_t>(next)]->Play();
  } else if (countTap == kTapsToSolve) {
    CompleteMiniGame::Solved(node(), panel_);
  }
}

eng::Node* BlinkPuzzle::NextTap() const {
  if (countTap >= kTapsToSolve || indexTap < 0 || static_cast<size_t>(indexTap) >= buttons.size()) return nullptr;
  return buttons[static_cast<size_t>(indexTap)];
}
