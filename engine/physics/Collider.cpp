#include "engine/physics/Collider.h"

#include <atomic>

#include "engine/physics/PhysicsImpl.h"

namespace eng {
namespace {
// Creation order across the process: a plain serial, so query results and
// contact pairs sort the same way in every run.
std::atomic<uint64_t> gNextOrder{1};
}  // namespace

Collider::Collider(Shape kind) : kind_(kind), order_(gNextOrder++) {}

Collider::~Collider() {
  if (world_) world_->Remove(*this);
}

void Collider::OnEnable() { PhysicsWorld::Of(node()).Add(*this); }

void Collider::OnDisable() {
  if (world_) world_->Remove(*this);
}

bool Collider::InWorld() const { return entry_ && entry_->inBullet; }

Body* Collider::AttachedBody() const {
  if (entry_ && world_) return entry_->body;
  for (const Node* n = &node(); n; n = n->Parent())
    if (Body* b = n->GetComponent<Body>(); b && b->IsActiveAndEnabled()) return b;
  return nullptr;
}

void Collider::WorldBounds(Vec3& min, Vec3& max) const {
  min = max = Vec3(0.0f);
  if (world_ && InWorld()) world_->Bounds(*this, min, max);
}

}  // namespace eng
