#pragma once
// Station puzzle 0: one tap on the lever. The lever flips down in 0.25 s,
// then the bin runs and the puzzle is solved.
#include "engine/core/Component.h"
#include "game/minigames/MiniGameKit.h"

namespace eng {
class Animator;
class Node;
}  // namespace eng

class RecycleBin : public eng::Component {
 public:
  static constexpr int kIndex = 0;
  static constexpr float kLeverTime = 0.25f;
  eng::Animator* anim = nullptr;  // the bin's machine, with a state "Run"
  eng::Node* lever = nullptr;     // the lever button; its y scale goes to -1

  void Start() override;  // the first opening shows the hint
  void Play();            // the lever button
  // Where a tap moves the puzzle on (taps made by code): the lever, until it is pulled.
  eng::Node* NextTap() const { return pulled_ ? nullptr : lever; }
  void OnDisable() override;

 private:
  minigames::PanelTweens tweens_;
  bool pulled_ = false;
};
