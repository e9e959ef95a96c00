#include "engine/physics/Body.h"

#include "engine/core/Node.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace eng {

Collider* Body::Hull() const {
  for (auto& c : node().Components())
    if (auto* col = dynamic_cast<Collider*>(c.get()))
      if (!col->isTrigger && col->Kind() != Collider::Shape::Mesh && col->InWorld()) return col;
  return nullptr;
}

Body::~Body() {
  if (world_) world_->Remove(*this);
}

void Body::OnEnable() { PhysicsWorld::Of(node()).Add(*this); }

void Body::OnDisable() {
  if (world_) world_->Remove(*this);
  fallSpeed_ = 0.0f;
  grounded_ = false;
}

}  // namespace eng
