#pragma once
// A battery of mode 2: takes a random colour and spins, also while carried.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {
class MeshRenderer;
class Collider;
}  // namespace eng

class Capacitor : public eng::Component {
 public:
  eng::MeshRenderer* renderer = nullptr;
  eng::Collider* col = nullptr;
  bool isPickedUp = false;  // stops the spin; nothing sets it
  std::vector<eng::Color> colors;

  void Start() override;
  void Update() override;
};
