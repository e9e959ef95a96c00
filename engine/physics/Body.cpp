/*
 * Picks the collider that stands for a body and resets its fall and sweep state when it jumps,
 * joins or leaves the physics world.
 */
#include "engine/physics/Body.h"

#include "engine/core/Node.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace eng {

// Colliders not in the world are passed over, so a later one can take the role.
Collider* Body::Hull() const {
  for (auto& c : node().Components())
    if (auto* col = dynamic_cast<Collider*>(c.get()))
      if (!col->isTrigger && col->Kind() != Collider::Shape::Mesh && col->InWorld()) return col;
  return nullptr;
}

Body::~Body() {
  if (world_) world_->Remove(*this);
}

void Body::Teleport(const Vec3& worldPosition) {
  node().SetPosition(worldPosition);
  // The next sweep starts here, so it has no distance to cover.
  resolved_ = worldPosition;
  hasResolved_ = true;
  fallSpeed_ = 0.0f;
}

void Body::Settle() {
  if (world_) world_->Settle(*this);
}

void Body::OnEnable() {
  hasResolved_ = false;  // wherever it comes back, it arrives there
  PhysicsWorld::Of(node()).Add(*this);
}

void Body::OnDisable() {
  if (world_) world_->Remove(*this);
  fallSpeed_ = 0.0f;
  grounded_ = false;
}

}  // namespace eng
