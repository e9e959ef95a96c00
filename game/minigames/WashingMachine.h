#pragma once
// Station puzzle 1: one tap on the lever. The machine starts at once; the
// lever flips down in 0.25 s and the puzzle is solved.
#include "engine/core/Component.h"
#include "game/minigames/MiniGameKit.h"

namespace eng {
class LegacyClip;
class Node;
}  // namespace eng

class WashingMachine : public eng::Component {
 public:
  static constexpr int kIndex = 1;
  static constexpr float kLeverTime = 0.25f;
  eng::LegacyClip* anim = nullptr;  // the machine, played with its default clip
  eng::Node* lever = nullptr;       // the lever button; its y scale goes to -1

  void Start() override;  // the first opening shows the hint
  void Play();            // the lever button
  // Where a tap moves the puzzle on (taps made by code): the lever, until it is pulled.
  eng::Node* NextTap() const { return pulled_ ? nullptr : lever; }
  void OnDisable() override;

 private:
  minigames::PanelTweens tweens_;
  bool pulled_ = false;
};
