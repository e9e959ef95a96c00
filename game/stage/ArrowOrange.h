#pragma once
// A ground arrow whose texture runs one tile a second along its length, on
// real time (it keeps running on paused screens).
#include "engine/core/Component.h"

namespace eng {
class SpriteRenderer;
}

class ArrowOrange : public eng::Component {
 public:
  eng::SpriteRenderer* renderer = nullptr;

  void Update() override;
};
