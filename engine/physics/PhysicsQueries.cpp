// Overlap and segment queries of PhysicsWorld.
#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/PhysicsImpl.h"

namespace eng {
namespace {

bool Finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Shared filter of overlap and segment queries. An entry whose shape is unusable is left out even
// if its layer matches.
bool Accepts(const PhysicsEntry* e, LayerMask mask, bool triggers) {
  return e && e->inBullet && (triggers || !e->trigger) && mask.Contains(e->collider->layer());
}

// Gathers each touching collider once into the caller's list, which must outlive the callback
// because it is held by reference.
struct OverlapCallback final : btCollisionWorld::ContactResultCallback {
  OverlapCallback(const btCollisionObject* q, LayerMask m, bool t, std::vector<Collider*>& o)
      : query(q), mask(m), triggers(t), out(o) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return Accepts(EntryOf(static_cast<btCollisionObject*>(proxy->m_clientObject)), mask, triggers);
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                           const btCollisionObjectWrapper* w1, int, int) override {
    // Bullet can also report points that are still apart, with a positive distance; only touching
    // or overlapping ones count.
    if (cp.getDistance() > 0) return 0;
    // The probe may come as either object of the pair, so the other one is found by comparison.
    const btCollisionObject* other =
        w0->getCollisionObject() == query ? w1->getCollisionObject() : w0->getCollisionObject();
    // One collider can yield several contact points, so it is looked up before being added.
    if (PhysicsEntry* e = EntryOf(other))
      if (std::find(out.begin(), out.end(), e->collider) == out.end()) out.push_back(e->collider);
    return 0;
  }
  const btCollisionObject* query;
  LayerMask mask;
  bool triggers;
  std::vector<Collider*>& out;
};

// Bullet's base class keeps the closest hit; this adds only the layer and trigger filter, applied
// before a shape is tested.
struct RayCallback final : btCollisionWorld::ClosestRayResultCallback {
  RayCallback(const btVector3& from, const btVector3& to, LayerMask m, bool t)
      : ClosestRayResultCallback(from, to), mask(m), triggers(t) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return Accepts(EntryOf(static_cast<btCollisionObject*>(proxy->m_clientObject)), mask, triggers);
  }
  LayerMask mask;
  bool triggers;
};

// Bullet's reporting order depends on its internal trees; creation order gives callers a
// repeatable list.
void SortByOrder(std::vector<Collider*>& v) {
  std::sort(v.begin(), v.end(), [](const Collider* a, const Collider* b) { return a->Order() < b->Order(); });
}

// The probe is never added to the world, so there is nothing to remove afterwards and other
// queries don't meet it. Results are appended, so callers clear the list first.
size_t Overlap(btCollisionWorld& world, btCollisionShape& shape, const btTransform& pose, LayerMask mask, bool triggers,
               std::vector<Collider*>& out) {
  btCollisionObject probe;
  probe.setCollisionShape(&shape);
  probe.setWorldTransform(pose);
  OverlapCallback cb(&probe, mask, triggers, out);
  world.contactTest(&probe, cb);
  SortByOrder(out);
  return out.size();
}

}  // namespace

size_t PhysicsWorld::OverlapSphere(const Vec3& center, float radius, LayerMask mask, std::vector<Collider*>& out,
                                   bool includeTriggers) {
  // Cleared before the checks, so a refused call leaves no earlier results behind.
  out.clear();
  if (!Finite(center) || !std::isfinite(radius) || radius < 0) {
    Log::Error("OverlapSphere with a non-finite or negative argument");
    return 0;
  }
  // Brings Bullet up to date with the nodes before asking it.
  impl_->SyncForQuery();
  // A radius of 0 is allowed and acts as a tiny sphere, in effect a point test.
  btSphereShape sphere(std::max(radius, 1e-4f));
  return Overlap(impl_->world, sphere, btTransform(btQuaternion::getIdentity(), ToBt(center)), mask, includeTriggers,
                 out);
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vec3& center, float radius, LayerMask mask,
                                                   bool includeTriggers) {
  std::vector<Collider*> out;
  OverlapSphere(center, radius, mask, out, includeTriggers);
  return out;
}

size_t PhysicsWorld::OverlapBox(const Vec3& center, const Vec3& halfExtents, const Quat& rotation, LayerMask mask,
                                std::vector<Collider*>& out, bool includeTriggers) {
  out.clear();
  const Vec4 r(rotation.x, rotation.y, rotation.z, rotation.w);
  // One sum tests all four components, since an infinity or NaN in any of them makes it
  // non-finite. A rotation of near zero length could not be normalized below.
  if (!Finite(center) || !Finite(halfExtents) || !std::isfinite(r.x + r.y + r.z + r.w) || glm::length(r) < 1e-6f) {
    Log::Error("OverlapBox with a non-finite argument or a zero rotation");
    return 0;
  }
  impl_->SyncForQuery();
  // Negative extents count by their size, and a flat side gets a minimal thickness.
  const Vec3 half = glm::max(glm::abs(halfExtents), Vec3(1e-4f));
  btBoxShape box(ToBt(half));
  // The collision margin must stay well inside a thin box. A smallest half extent of 0.1 gives
  // 0.025, while 1 gives the cap of 0.04.
  box.setMargin(std::min(0.04f, 0.25f * std::min({half.x, half.y, half.z})));
  const btTransform pose(ToBt(glm::normalize(rotation)), ToBt(center));
  return Overlap(impl_->world, box, pose, mask, includeTriggers, out);
}

std::vector<Collider*> PhysicsWorld::OverlapBox(const Vec3& center, const Vec3& halfExtents, const Quat& rotation,
                                                LayerMask mask, bool includeTriggers) {
  std::vector<Collider*> out;
  OverlapBox(center, halfExtents, rotation, mask, out, includeTriggers);
  return out;
}

bool PhysicsWorld::CheckSphere(const Vec3& center, float radius, LayerMask mask, bool includeTriggers) {
  // Reuses one list across calls to spare an allocation; its contents last only until the next
  // check.
  return OverlapSphere(center, radius, mask, impl_->queryScratch, includeTriggers) > 0;
}

bool PhysicsWorld::Linecast(const Vec3& from, const Vec3& to, LayerMask mask, RaycastHit* hit, bool includeTriggers) {
  // Reset first, so the caller reads an empty hit on each path that returns false.
  if (hit) *hit = RaycastHit{};
  if (!Finite(from) || !Finite(to)) {
    Log::Error("Linecast with a non-finite end");
    return false;
  }
  const float length = glm::length(to - from);
  // A segment this short has no usable direction and counts as a miss, without a log line.
  if (length < 1e-6f) return false;
  impl_->SyncForQuery();
  RayCallback cb(ToBt(from), ToBt(to), mask, includeTriggers);
  impl_->world.rayTest(ToBt(from), ToBt(to), cb);
  if (!cb.hasHit()) return false;
  PhysicsEntry* e = EntryOf(cb.m_collisionObject);
  if (!e) return false;
  if (hit) {
    hit->collider = e->collider;
    hit->point = FromBt(cb.m_hitPointWorld);
    const Vec3 n = FromBt(cb.m_hitNormalWorld);
    hit->normal = glm::length(n) > 1e-6f ? glm::normalize(n) : Vec3(0.0f);
    // Bullet gives the hit as a fraction of the segment: 0.25 on a length of 10 is a distance of
    // 2.5.
    hit->distance = cb.m_closestHitFraction * length;
  }
  return true;
}

// The direction need not be unit length: (0, 0, 2) with maxDistance 5 ends 5 units away. An
// infinite maxDistance is refused, since the ray is cast as a segment with a finite end.
bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, LayerMask mask,
                           RaycastHit* hit, bool includeTriggers) {
  if (hit) *hit = RaycastHit{};
  const float len = glm::length(direction);
  if (!std::isfinite(len) || len < 1e-9f || !std::isfinite(maxDistance) || maxDistance <= 0) return false;
  return Linecast(origin, origin + direction / len * maxDistance, mask, hit, includeTriggers);
}

}  // namespace eng
