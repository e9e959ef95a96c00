#pragma once
// A station puzzle of one tap on a lever: the lever flips down in 0.25 s and
// the puzzle is solved. The machine beside it (RecycleBin, WashingMachine) is
// the look: it decides when its own animation runs.
#include "engine/core/Component.h"
#include "game/minigames/MiniGameKit.h"

namespace eng {
class Node;
}  // namespace eng

class LeverPuzzle : public eng::Component {
 public:
  static constexpr float kLeverTime = 0.25f;
  eng::Node* lever = nullptr;  // the lever button; its y scale goes to -1

  void Start() override;  // the first opening shows the hint
  void Play();            // the lever button
  // Where a tap moves the puzzle on (taps made by code): the lever, until it is pulled.
  eng::Node* NextTap() const { return pulled_ ? nullptr : lever; }
  void OnDisable() override;

 protected:
  explicit LeverPuzzle(int index) : index_(index) {}
  // The machine's animation starts at the tap, or once the lever is down.
  virtual void Tapped() {}
  virtual void LeverDown() {}

 private:
  int index_;
  minigames::PanelTweens tweens_;
  bool pulled_ = false;
};
