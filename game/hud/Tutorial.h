#pragma once
// The first-match hints: where to touch on each half of the screen.
#include "engine/core/Component.h"
#include "engine/core/Node.h"

class Tutorial : public eng::Component {
 public:
  eng::Node* tutLeft = nullptr;
  eng::Node* tutRight = nullptr;
  bool endTut = false;

  // 0 hides the left hint, 1 the right one, other values none. The first call
  // reports "comple_tut_1"; the overlay goes when both hints are gone.
  void EndTutorial(int index);
  void Update() override;
};
