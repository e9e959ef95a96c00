#pragma once
// A prop that takes its own colour when it starts (its renderer's own
// material, so props sharing a material can differ).
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {
class MeshRenderer;
}

class AddColor : public eng::Component {
 public:
  eng::Color color = eng::Color::White();
  eng::MeshRenderer* renderer = nullptr;

  void Start() override;
};
