#pragma once
// The user's character and the camera rig that follows it.
#include <functional>

#include "engine/core/Math.h"
#include "engine/core/Scene.h"

class Player;
class FollowCamera;
class SwipeLook;
namespace eng {
class Camera;
}

namespace content {

struct PlayerRig {
  Player* player = nullptr;
  FollowCamera* follow = nullptr;
  SwipeLook* look = nullptr;  // on the pivot
  eng::Camera* camera = nullptr;
};

// Builds "Player" at `start` facing `yaw`, with its body, probes, guide
// arrow, name tag and carrying node; `model` adds the visible character under
// the player's root (it may be empty). The rig looks along the same yaw.
PlayerRig BuildPlayerRig(eng::Scene& scene, eng::Vec3 start, float yaw,
                         const std::function<void(eng::Node& playerRoot, Player& player)>& model);

}  // namespace content
