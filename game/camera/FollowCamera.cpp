#include "game/camera/FollowCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsWorld.h"
#include "engine/runtime/Engine.h"
#include "game/match/MatchContext.h"

void FollowCamera::LateUpdate() {
  if (!isInit || !target || !camera || !MatchContext::Of(node()).Playing()) return;
  const eng::Vec3 t = target->Position();
  node().SetPosition(t + eng::Vec3(0.0f, offsetY, 0.0f));

  float z = camera->LocalPosition().z;
  const float zFar = maxPos ? maxPos->LocalPosition().z : -6.0f;
  const float dt = E().time.deltaTime;
  eng::PhysicsWorld& world = eng::PhysicsWorld::Of(node());
  const eng::Vec3 lens = camera->Position();
  const bool blocked =
      world.OverlapSphere(lens, 0.1f, layerObs, hits_, false) > 0 || world.Linecast(t, lens, layerObs, nullptr, false);
  if (blocked) {
    z += speed * dt;  // pull in
  } else if (maxPos && world.Linecast(t, maxPos->Position(), layerObs, nullptr, false)) {
    return;  // clear view, but pushing out would hit the wall again: hold still
  } else {
    z -= speed * dt;  // push out
  }
  z = std::clamp(z, zFar, kNearZ);
  camera->SetLocalPosition({0.0f, 0.0f, KeepOutOfSolids(z)});
}

float FollowCamera::LowestPitch() const {
  const float reach = maxPos ? -maxPos->LocalPosition().z : -kNearZ;
  if (reach <= 0.0f) return -90.0f;
  // Looking up lowers the lens by reach * sin(-pitch) below the rig's height.
  const float room = std::clamp((offsetY - kLensAboveFeet) / reach, 0.0f, 1.0f);
  return -std::asin(room) * eng::kRad2Deg;
}

float FollowCamera::KeepOutOfSolids(float z) {
  eng::Node* pivot = camera->Parent();
  if (!pivot) return z;
  eng::PhysicsWorld& world = eng::PhysicsWorld::Of(node());
  const eng::LayerMask solids = layerObs | layerGround;
  const eng::Vec3 from = pivot->Position();
  const eng::Vec3 back = pivot->TransformDirection({0.0f, 0.0f, -1.0f});
  // Only a lens that would touch a surface is moved: one that is merely hidden
  // behind a wall keeps sliding in at its own speed.
  if (!world.CheckSphere(from - back * z, kClearance, solids, false)) return z;
  eng::RaycastHit hit;
  if (!world.Raycast(from, back, -z + kClearance, solids, &hit, false)) return z;
  return std::min(kNearZ, -(hit.distance - kClearance));
}
