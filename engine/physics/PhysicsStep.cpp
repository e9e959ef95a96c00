// The fixed step of PhysicsWorld: bodies fall and are pushed out of solids,
// then contacts are found and their events sent.
#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/physics/PhysicsImpl.h"

namespace eng {
namespace {

constexpr float kSkin = 0.001f;     // gap left between a body and what it rests on
// Must stay above kSkin: a body that was pushed out rests about 0.001 from the solid, and
// FindContacts still has to report that gap as contact.
constexpr float kTouch = 0.005f;    // solids this close count as touching
constexpr float kMinDepth = 1e-4f;  // smaller overlaps are not pushed out
constexpr float kFloorCos = 0.3f;   // a surface whose normal is this close to up can carry a body
constexpr int kPushIterations = 4;
constexpr int kSlideIterations = 3;

// A solid the hull of `self` can stand on or be pushed out of.
bool IsObstacleFor(const PhysicsEntry* other, const PhysicsEntry& self) {
  return other && other != &self && other->inBullet && !other->trigger &&
         (other->body == nullptr || other->body != self.body);
}

struct DownSweep final : btCollisionWorld::ClosestConvexResultCallback {
  DownSweep(const PhysicsEntry& s, const btVector3& from, const btVector3& to, const btVector3& up)
      : ClosestConvexResultCallback(from, to), self(s), upDir(up) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return IsObstacleFor(EntryOf(static_cast<btCollisionObject*>(proxy->m_clientObject)), self);
  }
  // Returning the unchanged m_closestHitFraction drops a hit without ending the sweep, so a floor
  // behind a rejected wall can still be found.
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                     : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    // Walls beside the body are not ground; only surfaces facing up stop a fall.
    if (n.dot(upDir) < kFloorCos) return m_closestHitFraction;
    return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
  }
  const PhysicsEntry& self;
  btVector3 upDir;
};

// The first wall met by the hull moving sideways. Surfaces facing up (floors,
// ramps) are left to the push-out, and so are surfaces the hull moves away from
// (it may start touching the wall it slid along).
struct SideSweep final : btCollisionWorld::ClosestConvexResultCallback {
  SideSweep(const PhysicsEntry& s, const btVector3& from, const btVector3& to, const btVector3& up)
      : ClosestConvexResultCallback(from, to), self(s), upDir(up), motion((to - from).normalized()) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return IsObstacleFor(EntryOf(static_cast<btCollisionObject*>(proxy->m_clientObject)), self);
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                     : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    // A wall counts when the motion runs into its normal. After a slide the motion is at right
    // angles to the wall, the dot product is about 0, and the same wall no longer stops the hull.
    if (n.dot(upDir) >= kFloorCos || n.dot(motion) > -1e-3f) return m_closestHitFraction;
    return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
  }
  const PhysicsEntry& self;
  btVector3 upDir;
  btVector3 motion;
};

// Deepest penetration of the hull into each other solid.
struct Penetrations final : btCollisionWorld::ContactResultCallback {
  explicit Penetrations(const PhysicsEntry& s) : self(s) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return IsObstacleFor(EntryOf(static_cast<btCollisionObject*>(proxy->m_clientObject)), self);
  }
  // Bullet reports overlap as a negative distance and a normal that points from B to A. It is
  // flipped when the hull is B, so that it points out of the other solid, the way the hull has to
  // go.
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                           const btCollisionObjectWrapper* w1, int, int) override {
    const float depth = -cp.getDistance();
    if (depth <= kMinDepth) return 0;
    const bool selfIsA = w0->getCollisionObject() == &self.object;
    const PhysicsEntry* other = EntryOf(selfIsA ? w1->getCollisionObject() : w0->getCollisionObject());
    const Vec3 n = FromBt(cp.m_normalWorldOnB) * (selfIsA ? 1.0f : -1.0f);
    // One hit per solid, the deepest, or a box on a floor would be pushed once per corner: four
    // points 0.01 deep give one push of 0.011, not four adding up to 0.044.
    for (auto& h : hits)
      if (h.other == other) {
        if (depth > h.depth) h = {other, n, depth};
        return 0;
      }
    hits.push_back({other, n, depth});
    return 0;
  }
  struct Hit {
    const PhysicsEntry* other;
    Vec3 normal;
    float depth;
  };
  const PhysicsEntry& self;
  std::vector<Hit> hits;
};

void Translate(btCollisionObject& o, const Vec3& d) {
  btTransform t = o.getWorldTransform();
  t.setOrigin(t.getOrigin() + ToBt(d));
  o.setWorldTransform(t);
}

// Moves the hull by `motion` across the ground plane, stopping at walls and
// sliding along them with what is left; returns the distance actually moved.
Vec3 SweepSideways(btCollisionWorld& world, PhysicsEntry& e, Vec3 motion, const Vec3& up) {
  auto* convex = static_cast<btConvexShape*>(e.shape.get());
  Vec3 done(0.0f);
  for (int i = 0; i < kSlideIterations; ++i) {
    const float length = glm::length(motion);
    if (length < 1e-6f) break;
    const btTransform from = e.object.getWorldTransform();
    btTransform to = from;
    to.setOrigin(from.getOrigin() + ToBt(motion));
    SideSweep sweep(e, from.getOrigin(), to.getOrigin(), ToBt(up));
    world.convexSweepTest(convex, from, to, sweep);
    if (!sweep.hasHit()) {
      Translate(e.object, motion);
      done += motion;
      break;
    }
    const Vec3 dir = motion / length;
    // Stops kSkin short of the wall: a motion of 0.5 hit at fraction 0.4 travels 0.199. The clamp
    // keeps a hull already closer than the skin from being moved backwards.
    const float travel = std::max(0.0f, sweep.m_closestHitFraction * length - kSkin);
    Translate(e.object, dir * travel);
    done += dir * travel;
    // Slide: keep the part of the rest that runs along the wall.
    Vec3 n = FromBt(sweep.m_hitNormalWorld);
    // The normal is flattened so that an overhanging wall cannot turn a sideways motion into an
    // upward or downward one. A normal with no sideways part, such as a flat ceiling's, ends the
    // move.
    n -= up * glm::dot(n, up);
    const float nl = glm::length(n);
    if (nl < 1e-6f) break;
    n /= nl;
    motion = dir * (length - travel);
    // Subtracting the part along the normal leaves the run along the wall. With 0.3 left along x
    // and a normal of (-0.707, 0, -0.707), the dot product is -0.212 and the motion becomes (0.15,
    // 0, -0.15).
    motion -= n * glm::dot(motion, n);
  }
  return done;
}

}  // namespace

PhysicsEntry* PhysicsWorld::Impl::HullEntry(Body& b) {
  Collider* hullCollider = b.Hull();
  PhysicsEntry* e = hullCollider ? hullCollider->entry_ : nullptr;
  return e && e->inBullet && e->body == &b ? e : nullptr;
}

// Returns a correction, because the node already stands at its goal: if it moved 1 along x and a
// wall stops the hull after 0.4, the result is -0.6 along x. The hull must be synced to the node
// beforehand, since the step back by `walk` starts there.
Vec3 PhysicsWorld::Impl::Walk(Body& b, PhysicsEntry& e, const Vec3& up) {
  // Game code moved the node since the world last placed it: walk the hull
  // there from that place, so walls stop it however far it went.
  const Vec3 walk = b.node().Position() - b.resolved_;
  const float walkLength = glm::length(walk);
  if (!b.hasResolved_ || walkLength <= 1e-6f || walkLength > Body::kTeleportDistance) return Vec3(0.0f);
  const Vec3 rise = up * glm::dot(walk, up);
  Translate(e.object, -walk);
  const Vec3 side = SweepSideways(world, e, walk - rise, up);
  Translate(e.object, rise);
  return side + rise - walk;
}

// Leaving one solid can push the hull into another, so overlaps are looked up again after each
// push, at most kPushIterations times. The returned sum is already applied to the hull but not to
// the node.
Vec3 PhysicsWorld::Impl::PushOut(Body& b, PhysicsEntry& e, const Vec3& up) {
  Vec3 moved(0.0f);
  for (int i = 0; i < kPushIterations; ++i) {
    Penetrations pen(e);
    world.contactTest(&e.object, pen);
    if (pen.hits.empty()) break;
    Vec3 push(0.0f);
    for (auto& h : pen.hits) push += h.normal * (h.depth + kSkin);
    if (glm::length(push) < 1e-7f) break;
    if (glm::dot(glm::normalize(push), up) > 0.5f) {
      b.grounded_ = true;
      b.fallSpeed_ = 0.0f;
    }
    moved += push;
    Translate(e.object, push);
  }
  return moved;
}

// Moves the node by the hull's total correction and records where it ended. Walk measures the next
// move from resolved_, so without this the step's own moves would be taken for moves by game code.
void PhysicsWorld::Impl::Place(Body& b, PhysicsEntry& e, const Vec3& moved) {
  Node& node = b.node();
  if (glm::length(moved) > 0.0f) {
    node.SetPosition(node.Position() + moved);
    Sync(e, false);
  }
  b.resolved_ = node.Position();
  b.hasResolved_ = true;
}

void PhysicsWorld::Impl::MoveBodies(float dt, const Vec3& gravity, float maxFall) {
  const float g = glm::length(gravity);
  const Vec3 down = g > 1e-6f ? gravity / g : Vec3(0.0f, -1.0f, 0.0f);
  std::vector<Body*> list = bodies;
  for (Body* b : list) {
    if (b->isKinematic || !b->IsActiveAndEnabled()) {
      b->fallSpeed_ = 0.0f;
      // Forgetting the place means that a body resuming later is accepted where it stands and is
      // not swept from a stale position.
      b->hasResolved_ = false;
      continue;
    }
    PhysicsEntry* e = HullEntry(*b);
    if (!e) {
      b->hasResolved_ = false;
      continue;
    }
    auto* convex = static_cast<btConvexShape*>(e->shape.get());
    b->grounded_ = false;
    Vec3 moved = Walk(*b, *e, -down);
    if (b->useGravity && g > 1e-6f) {
      // Speed grows before the distance is taken: from rest, with g 9.81 and dt 0.02, the speed
      // becomes 0.1962 and the sweep about 0.0039 long. That exceeds kSkin, so a body resting
      // 0.001 above a floor meets it again and is grounded anew.
      b->fallSpeed_ = std::min(b->fallSpeed_ + g * dt, maxFall);
      const float dist = b->fallSpeed_ * dt;
      const btTransform from = e->object.getWorldTransform();
      btTransform to = from;
      to.setOrigin(from.getOrigin() + ToBt(down * dist));
      DownSweep sweep(*e, from.getOrigin(), to.getOrigin(), ToBt(-down));
      world.convexSweepTest(convex, from, to, sweep);
      float step = dist;
      if (sweep.hasHit()) {
        step = std::max(0.0f, sweep.m_closestHitFraction * dist - kSkin);
        b->grounded_ = true;
        b->fallSpeed_ = 0.0f;
      }
      moved += down * step;
      Translate(e->object, down * step);
    } else {
      b->fallSpeed_ = 0.0f;
    }
    moved += PushOut(*b, *e, -down);
    Place(*b, *e, moved);
  }
}

// Does the walk and push-out of a step at once, without a fall. grounded_ is not cleared here, and
// Sync comes first because Walk expects the hull at the node's position.
void PhysicsWorld::Impl::Settle(Body& b, const Vec3& gravity) {
  if (b.isKinematic || !b.IsActiveAndEnabled()) return;
  PhysicsEntry* e = HullEntry(b);
  if (!e) return;
  Sync(*e, false);
  const float g = glm::length(gravity);
  const Vec3 up = g > 1e-6f ? -gravity / g : Vec3(0.0f, 1.0f, 0.0f);
  Vec3 moved = Walk(b, *e, up);
  moved += PushOut(b, *e, up);
  Place(b, *e, moved);
}

// Turns Bullet's manifolds into at most one ContactPair per two colliders, sorted, as the merge in
// Dispatch requires.
void PhysicsWorld::Impl::FindContacts(std::vector<ContactPair>& out) {
  out.clear();
  const int count = dispatcher.getNumManifolds();
  for (int i = 0; i < count; ++i) {
    btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    PhysicsEntry* a = EntryOf(m->getBody0());
    PhysicsEntry* b = EntryOf(m->getBody1());
    if (!a || !b || !a->inBullet || !b->inBullet) continue;
    if (a->isStatic && b->isStatic) continue;
    if (a->body && a->body == b->body) continue;
    const bool trigger = a->trigger || b->trigger;
    // A manifold can exist for shapes that are merely near each other, so the distance decides:
    // triggers need 0 or less, solids may be up to 0.005 apart.
    const float limit = trigger ? 0.0f : kTouch;
    int best = -1;
    float bestDist = limit;
    for (int p = 0; p < m->getNumContacts(); ++p) {
      const float d = m->getContactPoint(p).getDistance();
      if (d <= bestDist) {
        bestDist = d;
        best = p;
      }
    }
    if (best < 0) continue;
    const btManifoldPoint& pt = m->getContactPoint(best);
    ContactPair c;
    c.trigger = trigger;
    // The collider with the lower Order becomes a, so a pair has the same keys whichever way
    // Bullet lists it. On a swap the point is taken on the other body and the normal negated,
    // which keeps it pointing from b towards a.
    if (a->collider->Order() < b->collider->Order()) {
      c.a = a;
      c.b = b;
      c.point = FromBt(pt.getPositionWorldOnB());
      c.normalOnB = FromBt(pt.m_normalWorldOnB);
    } else {
      c.a = b;
      c.b = a;
      c.point = FromBt(pt.getPositionWorldOnA());
      c.normalOnB = -FromBt(pt.m_normalWorldOnB);
    }
    c.keyA = c.a->collider->Order();
    c.keyB = c.b->collider->Order();
    out.push_back(c);
  }
  std::sort(out.begin(), out.end());
  out.erase(
      std::unique(out.begin(), out.end(),
                  [](const ContactPair& x, const ContactPair& y) { return x.keyA == y.keyA && x.keyB == y.keyB; }),
      out.end());
}

namespace {

enum class EventKind { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter };

// Holds handles and copied values, not pointers to entries, because a handler may destroy a
// collider while later events still wait.
struct Event {
  EventKind kind;
  Handle<Component> a, b;
  Vec3 point;
  Vec3 normalOnB;
};

Event MakeEvent(EventKind k, const ContactPair& p) { return {k, p.a->handle, p.b->handle, p.point, p.normalOnB}; }

Collider* Live(const Handle<Component>& h) {
  auto* c = static_cast<Collider*>(h.Get());
  return c && c->InWorld() ? c : nullptr;
}

void Deliver(Node& target, EventKind kind, Collider& self, Collider& other, const Vec3& point, const Vec3& normal) {
  // Handles are collected first because a handler may add or remove components on this node. Both
  // colliders are checked again before each call, and the rest is skipped once one has left the
  // world.
  std::vector<Handle<Component>> comps;
  comps.reserve(target.Components().size());
  for (auto& c : target.Components()) comps.emplace_back(c.get());
  for (auto& h : comps) {
    if (!self.InWorld() || !other.InWorld()) return;
    Component* c = h.Get();
    if (!c || !c->IsActiveAndEnabled()) continue;
    switch (kind) {
      case EventKind::TriggerEnter:
        c->OnTriggerEnter(other);
        break;
      case EventKind::TriggerStay:
        c->OnTriggerStay(other);
        break;
      case EventKind::TriggerExit:
        c->OnTriggerExit(other);
        break;
      case EventKind::CollisionEnter: {
        Collision col{&other, &other.node(), &self, point, normal};
        c->OnCollisionEnter(col);
        break;
      }
    }
  }
}

// One side of a pair: the collider's own node, then its body's node if that differs.
void DeliverSide(EventKind kind, Collider& self, Collider& other, const Vec3& point, const Vec3& normal) {
  Handle<Node> bodyNode;
  if (Body* b = self.AttachedBody(); b && &b->node() != &self.node()) bodyNode = Handle<Node>(&b->node());
  Deliver(self.node(), kind, self, other, point, normal);
  if (Node* n = bodyNode.Get()) Deliver(*n, kind, self, other, point, normal);
}

}  // namespace

// Merges two lists sorted the same way, the last step's contacts and the new ones. With trigger
// pairs (1,2), (1,5) before and (1,5), (2,3) now, it yields exit, stay and enter, in that order. A
// solid pair that ends or lasts gives no event.
void PhysicsWorld::Impl::Dispatch(std::vector<ContactPair>& now) {
  std::vector<Event> events;
  size_t i = 0, j = 0;
  auto before = [](const ContactPair& x, const ContactPair& y) { return x < y; };
  while (i < contacts.size() || j < now.size()) {
    if (j == now.size() || (i < contacts.size() && before(contacts[i], now[j]))) {
      if (contacts[i].trigger) events.push_back(MakeEvent(EventKind::TriggerExit, contacts[i]));
      ++i;
    } else if (i == contacts.size() || before(now[j], contacts[i])) {
      events.push_back(MakeEvent(now[j].trigger ? EventKind::TriggerEnter : EventKind::CollisionEnter, now[j]));
      ++j;
    } else {
      const ContactPair& o = contacts[i];
      const ContactPair& n = now[j];
      if (o.trigger && n.trigger) {
        events.push_back(MakeEvent(EventKind::TriggerStay, n));
      } else if (o.trigger != n.trigger) {
        if (o.trigger) events.push_back(MakeEvent(EventKind::TriggerExit, o));
        events.push_back(MakeEvent(n.trigger ? EventKind::TriggerEnter : EventKind::CollisionEnter, n));
      }
      ++i;
      ++j;
    }
  }
  // Must come before delivery: a handler that takes a collider out reaches DropContacts, which has
  // to find the new contacts here and not last step's.
  contacts.swap(now);
  for (const Event& ev : events) {
    Collider* a = Live(ev.a);
    Collider* b = Live(ev.b);
    if (!a || !b) continue;
    DeliverSide(ev.kind, *a, *b, ev.point, ev.normalOnB);
    // Looked up again, since the first side's handlers may have removed either collider.
    a = Live(ev.a);
    b = Live(ev.b);
    if (!a || !b) continue;
    DeliverSide(ev.kind, *b, *a, ev.point, -ev.normalOnB);
  }
}

void PhysicsWorld::FixedStep(float dt) {
  impl_->FullSync();
  impl_->MoveBodies(dt, gravity, maxFallSpeed);
  // MoveBodies syncs just the hull; other colliders below a moved node are brought along here,
  // before detection.
  impl_->QuickSync();
  impl_->world.performDiscreteCollisionDetection();
  impl_->lastPairCount = static_cast<size_t>(impl_->broadphase.getOverlappingPairCache()->getNumOverlappingPairs());
  impl_->FindContacts(impl_->scratch);
  impl_->Dispatch(impl_->scratch);
}

}  // namespace eng
