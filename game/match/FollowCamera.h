#pragma once
// The match camera rig: follows the player at a fixed height and slides the
// lens in or out along its own axis so that walls never hide the player.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/Node.h"

namespace eng {
class Collider;
}

class FollowCamera : public eng::Component {
 public:
  eng::Node* target = nullptr;  // the player
  eng::Node* camera = nullptr;  // the lens; its local position is driven to (0, 0, z)
  eng::Node* maxPos = nullptr;  // local z: the far limit, in the lens's local space
  bool isInit = false;
  eng::LayerMask layerObs;
  float speed = 15.0f;     // lens travel, units per second
  float offsetY = 1.12f;   // rig height above the target
  static constexpr float kNearZ = -1.1f;

  void Init() { isInit = true; }
  void Stop() { isInit = false; }
  void Continue() { isInit = true; }
  void LateUpdate() override;

 private:
  std::vector<eng::Collider*> hits_;
};
