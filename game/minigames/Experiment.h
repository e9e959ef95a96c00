#pragma once
// Station puzzle 2: tap every tube once, in any order. Each tap slides the
// tube's marker to its target line and ticks the tube; the last tick solves it.
#include <vector>

#include "engine/core/Component.h"
#include "game/minigames/MiniGameKit.h"

namespace eng {
class Node;
class RectTransform;
}  // namespace eng

class Experiment : public eng::Component {
 public:
  static constexpr int kIndex = 2;
  static constexpr float kSlideTime = 0.1f;
  static constexpr float kColumnWidth = 54.91f;
  static constexpr float kColumnBase = 175.0f;  // a marker at local y -175 stands on an empty tube
  // One entry per tube, in the same order.
  std::vector<eng::Node*> control;         // the slider of each tube
  std::vector<eng::RectTransform*> color;  // the coloured column of each tube
  std::vector<eng::Node*> lineTrue;        // the target level of each tube
  std::vector<eng::Node*> ticks;           // hidden at first
  std::vector<eng::Node*> buttons;         // the tube buttons (taps made by code)

  // The first opening shows the hint and fills each column up to its slider.
  void Start() override;
  void TapDown(int index);  // the button of tube `index`
  // The first tube not tapped yet (nullptr once every one was).
  eng::Node* NextTap() const;
  void OnDisable() override;

 private:
  size_t Tubes() const;
  minigames::PanelTweens tweens_;
  std::vector<bool> tapped_;
};
