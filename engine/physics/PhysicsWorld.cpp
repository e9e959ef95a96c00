/*
 * Keeps one PhysicsEntry per registered collider in step with its node and mirrors it into a
 * Bullet collision world. Adding a collider builds its entry and shape; later syncs compare the
 * node's transform version, and on full passes the collider's parameters, with what the entry
 * remembers, then move, rebuild or reclassify the object. A full pass visits every entry and
 * refills the hot list, and the quick pass visits just that list. Adding or removing a body raises
 * bodyEpoch, which makes entries look up their owner again.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Loop.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsImpl.h"

namespace eng {
namespace {

// A static collider that moved within this many frames is synced before every
// query, like the moving ones; the rest only once per frame and per step.
constexpr long kHotFrames = 60;

bool Finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

Vec3 AbsScale(const Vec3& s) { return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)}; }

// Expects absolute scales, as Rebuild passes them, and returns null for a mesh. Sizes are clamped
// to 1e-3 so that a zero size or scale still gives a shape with some extent.
std::unique_ptr<btCollisionShape> ConvexShape(Collider::Shape kind, const Collider::ShapeParams& p, const Vec3& s) {
  switch (kind) {
    case Collider::Shape::Box: {
      Vec3 half = glm::max(AbsScale(p.dims * s) * 0.5f, Vec3(1e-3f));
      auto box = std::make_unique<btBoxShape>(ToBt(half));
      // Bullet keeps the margin inside the box; a thin box needs a thinner one.
      box->setMargin(std::min(0.04f, 0.25f * std::min({half.x, half.y, half.z})));
      return box;
    }
    case Collider::Shape::Sphere: {
      const float r = std::max(std::fabs(p.dims.x) * std::max({s.x, s.y, s.z}), 1e-3f);
      return std::make_unique<btSphereShape>(r);
    }
    case Collider::Shape::Capsule: {
      const float r = std::max(std::fabs(p.dims.x) * std::max(s.x, s.z), 1e-3f);
      const float h = std::fabs(p.dims.y) * s.y;
      // btCapsuleShape takes the height of the cylinder between the two caps: a total height of 2
      // with radius 0.5 passes 1, and a capsule shorter than its caps becomes a sphere.
      return std::make_unique<btCapsuleShape>(r, std::max(0.0f, h - 2.0f * r));
    }
    case Collider::Shape::Mesh:
      break;
  }
  return nullptr;
}

}  // namespace

PhysicsEntry* EntryOf(const btCollisionObject* o) {
  return o ? static_cast<PhysicsEntry*>(o->getUserPointer()) : nullptr;
}

// --- Impl ---

PhysicsWorld::Impl::Impl(Scene& s) : scene(s) { world.setForceUpdateAllAabbs(false); }

// Colliders and bodies may outlive the world, so their back pointers are cleared, or a later
// Remove would reach into freed memory.
PhysicsWorld::Impl::~Impl() {
  for (auto& e : entries) {
    if (e->inBullet) world.removeCollisionObject(&e->object);
    e->collider->world_ = nullptr;
    e->collider->entry_ = nullptr;
  }
  for (Body* b : bodies) b->world_ = nullptr;
}

long PhysicsWorld::Impl::Frame() const { return Loop::Running() ? Loop::Current().time->frameCount : 0; }

Body* PhysicsWorld::Impl::FindBody(const Node& n) const {
  if (bodyByNode.empty()) return nullptr;
  for (const Node* p = &n; p; p = p->Parent())
    if (auto it = bodyByNode.find(p); it != bodyByNode.end()) return it->second;
  return nullptr;
}

std::shared_ptr<MeshShape> PhysicsWorld::Impl::MeshFor(const std::shared_ptr<const MeshData>& data) {
  if (!data) return nullptr;
  if (auto it = meshes.find(data.get()); it != meshes.end())
    if (auto live = it->second.lock()) return live;
  auto m = std::make_shared<MeshShape>();
  m->data = data;
  m->indices.assign(data->indices.begin(), data->indices.end());
  m->vertices.reserve(data->vertices.size() * 3);
  for (const Vec3& v : data->vertices) m->vertices.insert(m->vertices.end(), {v.x, v.y, v.z});
  // Bullet keeps raw pointers to these arrays and copies nothing, so both vectors must be filled
  // before this and not resized after.
  m->arrays = std::make_unique<btTriangleIndexVertexArray>(
      static_cast<int>(m->indices.size() / 3), m->indices.data(), static_cast<int>(3 * sizeof(int)),
      static_cast<int>(data->vertices.size()), m->vertices.data(), static_cast<int>(3 * sizeof(btScalar)));
  m->shape = std::make_unique<btBvhTriangleMeshShape>(m->arrays.get(), true);
  meshes[data.get()] = m;
  return m;
}

void PhysicsWorld::Impl::Insert(PhysicsEntry& e) {
  if (e.inBullet || !e.shape) return;
  int flags =
      e.object.getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
  if (e.isStatic) flags |= btCollisionObject::CF_STATIC_OBJECT;
  if (e.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  e.object.setCollisionFlags(flags);
  e.object.setUserPointer(&e);
  // Static colliders sleep so Bullet skips their bounds each step; they are
  // refreshed by hand when their node moves.
  e.object.forceActivationState(e.isStatic ? ISLAND_SLEEPING : DISABLE_DEACTIVATION);
  const int group = e.isStatic ? btBroadphaseProxy::StaticFilter : btBroadphaseProxy::DefaultFilter;
  // Static objects leave their own group out of the mask, so two of them never form a pair.
  const int mask =
      e.isStatic ? (btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter) : btBroadphaseProxy::AllFilter;
  world.addCollisionObject(&e.object, group, mask);
  e.inBullet = true;
}

void PhysicsWorld::Impl::Extract(PhysicsEntry& e) {
  if (!e.inBullet) return;
  world.removeCollisionObject(&e.object);
  e.inBullet = false;
  // Leaving the world forgets the contacts, so no exit event follows; if the collider is inserted
  // again while still overlapping, the next step reports an enter.
  DropContacts(e);
}

void PhysicsWorld::Impl::DropContacts(const PhysicsEntry& e) {
  std::erase_if(contacts, [&](const ContactPair& p) { return p.a == &e || p.b == &e; });
}

// Takes a fresh copy of the values Sync compares against and makes the shape from them. It does
// not set the pose, so the rest of Sync has to follow, as it does in Add.
void PhysicsWorld::Impl::Rebuild(PhysicsEntry& e) {
  Extract(e);
  Collider& c = *e.collider;
  const Node& n = c.node();
  e.params = c.Params();
  e.center = c.center;
  e.trigger = c.isTrigger;
  e.scale = AbsScale(n.LossyScale());
  // The object is detached before its shape is freed, and the scaled shape goes before the mesh
  // shape it refers to.
  e.object.setCollisionShape(nullptr);
  e.shape.reset();
  e.mesh.reset();
  if (!Finite(e.params.dims) || !Finite(e.scale) || !Finite(e.center)) {
    if (!e.reportedBad)
      Log::Error("collider on \"" + n.Path() + "\" has a non-finite size, offset or scale; left out of the world");
    e.reportedBad = true;
    return;
  }
  e.reportedBad = false;
  if (c.Kind() == Collider::Shape::Mesh) {
    e.mesh = MeshFor(static_cast<MeshCollider&>(c).Mesh());
    if (e.mesh) e.shape = std::make_unique<btScaledBvhTriangleMeshShape>(e.mesh->shape.get(), ToBt(e.scale));
  } else {
    e.shape = ConvexShape(c.Kind(), e.params, e.scale);
  }
  if (!e.shape) return;
  e.object.setCollisionShape(e.shape.get());
  Insert(e);
}

bool PhysicsWorld::Impl::Sync(PhysicsEntry& e, bool checkParams) {
  Collider& c = *e.collider;
  const Node& n = c.node();
  const bool moved = n.TransformVersion() != e.version;
  bool changed = false;
  if (moved || e.bodyEpoch != bodyEpoch) {
    // The epoch is compared before e.body is followed: adding or removing a body raises bodyEpoch,
    // and the cached pointer is then left alone and looked up afresh.
    Body* b = (e.body && e.bodyEpoch == bodyEpoch && n.IsChildOf(&e.body->node())) ? e.body : FindBody(n);
    e.bodyEpoch = bodyEpoch;
    e.body = b;
    if ((b == nullptr) != e.isStatic) {
      e.isStatic = b == nullptr;
      // The flags and filter group are set in Insert, so a switch between static and moving needs
      // the object taken out and put back.
      Extract(e);
      Insert(e);
      changed = true;
    }
  }
  if (checkParams && (c.Params() != e.params || c.center != e.center || c.isTrigger != e.trigger)) {
    Rebuild(e);
    changed = true;
  } else if (moved && AbsScale(n.LossyScale()) != e.scale) {
    Rebuild(e);
    changed = true;
  }
  if (!moved && !changed) return false;
  e.version = n.TransformVersion();
  e.lastMovedFrame = Frame();
  const Vec3 origin = n.TransformPoint(e.center);
  const Quat rot = n.Rotation();
  if (!Finite(origin) || !std::isfinite(rot.w) || !std::isfinite(rot.x) || !std::isfinite(rot.y) ||
      !std::isfinite(rot.z)) {
    if (e.inBullet) Log::Error("collider on \"" + n.Path() + "\" has a non-finite pose; left out of the world");
    Extract(e);
    return true;
  }
  // A collider left out for a non-finite pose comes back here once its pose is finite again and it
  // has a shape.
  if (!e.inBullet && e.shape) Insert(e);
  e.object.setWorldTransform(btTransform(ToBt(rot), ToBt(origin)));
  if (e.inBullet) world.updateSingleAabb(&e.object);
  return true;
}

void PhysicsWorld::Impl::FullSync() {
  // A node moved to another scene (kept across loads) takes its parts along.
  std::vector<Collider*> movedAway;
  for (auto& e : entries)
    if (e->collider->node().GetScene() != &scene) movedAway.push_back(e->collider);
  std::vector<Body*> bodiesAway;
  for (Body* b : bodies)
    if (b->node().GetScene() != &scene) bodiesAway.push_back(b);
  // Bodies change worlds before colliders, so that adding a collider can already find its owner in
  // the new world. Both lists are collected beforehand because Remove alters the containers walked
  // above.
  for (Body* b : bodiesAway) {
    b->world_->Remove(*b);
    if (Scene* s = b->node().GetScene()) PhysicsWorld::Of(*s).Add(*b);
  }
  for (Collider* c : movedAway) {
    c->world_->Remove(*c);
    if (Scene* s = c->node().GetScene()) PhysicsWorld::Of(*s).Add(*c);
  }
  for (auto& e : entries) Sync(*e, true);
  // Refilled after the syncs, which may have changed isStatic and lastMovedFrame.
  hot.clear();
  const long f = Frame();
  for (auto& e : entries)
    if (!e->isStatic || f - e->lastMovedFrame < kHotFrames) hot.push_back(e.get());
}

void PhysicsWorld::Impl::QuickSync() {
  // No parameter check here: a changed size, centre or trigger flag is noticed at the next
  // FullSync.
  for (PhysicsEntry* e : hot) Sync(*e, false);
}

void PhysicsWorld::Impl::SyncForQuery() {
  // The fixed steps run before Update, so the first query of a frame looks at
  // everything game code may have moved since.
  if (Frame() != lastQuerySyncFrame) {
    lastQuerySyncFrame = Frame();
    FullSync();
  } else {
    QuickSync();
  }
}

// --- PhysicsWorld ---

PhysicsWorld::PhysicsWorld(Scene& scene) : impl_(std::make_unique<Impl>(scene)) {}

PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::Of(const Node& node) { return node.GetScene()->Module<PhysicsWorld>(); }

void PhysicsWorld::Add(Collider& c) {
  if (c.world_ == this) return;
  if (c.world_) c.world_->Remove(c);
  auto e = std::make_unique<PhysicsEntry>();
  e->collider = &c;
  e->handle = Handle<Component>(&c);
  e->index = impl_->entries.size();
  e->version = c.node().TransformVersion() - 1;  // forces the first sync
  e->body = impl_->FindBody(c.node());
  e->isStatic = e->body == nullptr;
  e->bodyEpoch = impl_->bodyEpoch;
  c.world_ = this;
  c.entry_ = e.get();
  PhysicsEntry& ref = *e;
  impl_->entries.push_back(std::move(e));
  impl_->Rebuild(ref);
  // Rebuild inserted the object without a pose; the version set one lower above makes this call
  // place it.
  impl_->Sync(ref, false);
  ref.lastMovedFrame = impl_->Frame();
  impl_->hot.push_back(&ref);
}

void PhysicsWorld::Remove(Collider& c) {
  if (c.world_ != this) {
    if (c.world_) c.world_->Remove(c);
    return;
  }
  PhysicsEntry* e = c.entry_;
  c.world_ = nullptr;
  c.entry_ = nullptr;
  if (!e) return;
  impl_->Extract(*e);
  std::erase(impl_->hot, e);
  auto& list = impl_->entries;
  const size_t i = e->index;
  // The last entry fills the gap and takes over its index: with five entries, removing index 1
  // moves the one at index 4 there. The list therefore keeps no fixed order.
  if (i + 1 != list.size()) {
    std::swap(list[i], list.back());
    list[i]->index = i;
  }
  list.pop_back();
}

void PhysicsWorld::Add(Body& b) {
  if (b.world_ == this) return;
  if (b.world_) b.world_->Remove(b);
  impl_->bodies.push_back(&b);
  impl_->bodyByNode[&b.node()] = &b;
  // Makes entries look for their owner again at their next sync, even when their node has not
  // moved.
  ++impl_->bodyEpoch;
  b.world_ = this;
}

void PhysicsWorld::Remove(Body& b) {
  if (b.world_ != this) {
    if (b.world_) b.world_->Remove(b);
    return;
  }
  std::erase(impl_->bodies, &b);
  auto it = impl_->bodyByNode.find(&b.node());
  if (it != impl_->bodyByNode.end() && it->second == &b) {
    impl_->bodyByNode.erase(it);
    // Another body on the same node takes over.
    for (Body* other : impl_->bodies)
      if (&other->node() == &b.node()) impl_->bodyByNode[&b.node()] = other;
  }
  ++impl_->bodyEpoch;
  b.world_ = nullptr;
}

// min and max are left untouched when the collider is not in the Bullet world, so the caller has
// to set them beforehand.
void PhysicsWorld::Bounds(const Collider& c, Vec3& min, Vec3& max) const {
  const PhysicsEntry* e = c.entry_;
  if (!e || !e->inBullet) return;
  btVector3 lo, hi;
  e->shape->getAabb(e->object.getWorldTransform(), lo, hi);
  min = FromBt(lo);
  max = FromBt(hi);
}

void PhysicsWorld::SyncTransforms() { impl_->FullSync(); }

void PhysicsWorld::Settle(Body& b) {
  if (b.world_ == this) impl_->Settle(b, gravity);
}

size_t PhysicsWorld::ColliderCount() const { return impl_->entries.size(); }

size_t PhysicsWorld::LastPairCount() const { return impl_->lastPairCount; }

}  // namespace eng
