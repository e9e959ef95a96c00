#pragma once
// An egg of mode 0.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {
class MeshRenderer;
class Collider;
}  // namespace eng

class Block : public eng::Component {
 public:
  eng::MeshRenderer* renderer = nullptr;
  eng::Collider* col = nullptr;  // trigger; off while carried or delivered

  // Texture texEggs[index], a whole-degree random yaw, placed at pos.
  void Init(int index, eng::Vec3 pos);
};
