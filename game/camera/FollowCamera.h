#pragma once
// The match camera rig: follows the player at a fixed height and slides the
// lens in or out along its own axis so that walls never hide the player. The
// lens itself never enters a wall or the ground: where it would, it stops just
// in front of the surface at once, whatever the pitch of the swipe.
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
  eng::LayerMask layerGround;  // floors: the lens stays above them as it stays out of walls
  float speed = 15.0f;         // lens travel, units per second
  float offsetY = 1.12f;       // rig height above the target
  static constexpr float kNearZ = -1.1f;
  // Room kept between the lens and a surface, more than the lens's near clip.
  static constexpr float kClearance = 0.35f;

  // Height kept between the lens and the player's feet at the lens's farthest,
  // so the view never looks at the player from under the ground it stands on.
  static constexpr float kLensAboveFeet = 0.4f;

  // The lowest pitch (degrees, negative looks up) at which the lens, out at
  // its far mark, still stays kLensAboveFeet above the player's feet.
  float LowestPitch() const;

  void Init() { isInit = true; }
  void Stop() { isInit = false; }
  void Continue() { isInit = true; }
  void LateUpdate() override;

 private:
  // z moved in so the lens is kClearance clear of walls and floors along its axis.
  float KeepOutOfSolids(float z);
  std::vector<eng::Collider*> hits_;
};
