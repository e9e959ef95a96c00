#pragma once
// The puzzled marker a giant shows over its head for 1.5 s when the one it
// would chase has hidden.
#include "engine/core/Component.h"

namespace eng {
class Animator;
}

class AskBlue : public eng::Component {
 public:
  static constexpr float kShowTime = 1.5f;
  eng::Animator* anim = nullptr;  // the marker's own bob; scene content

  // Shows the marker and hides it again kShowTime later.
  void Init();

 private:
  void Active();
};
