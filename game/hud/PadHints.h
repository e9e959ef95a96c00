#pragma once
// The controller's button names on the HUD's buttons ("A" on the attack,
// "X" on the hide, "START" on the pause): shown while the last input came
// from a connected controller, hidden again at the next touch or key.
#include <vector>

#include "engine/core/Component.h"

class PadHints : public eng::Component {
 public:
  std::vector<eng::Node*> hints;  // the badges, one per button

  void Update() override;
  bool Showing() const { return showing_; }

 private:
  bool showing_ = false;  // the badges are built hidden
  bool set_ = false;
};
