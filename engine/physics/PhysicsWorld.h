#pragma once
// PhysicsWorld: the collision world of one scene (scene.Module<PhysicsWorld>()).
// Colliders and bodies register themselves while live. At each fixed step
// (0.02 s) it syncs shapes from node transforms, moves bodies (fall, push-out),
// finds contacts and sends, in a stable order (pairs sorted by the colliders'
// creation order), OnTriggerEnter/Stay/Exit and OnCollisionEnter to the
// components of both nodes (and of the owning Body's node when that differs).
//
// Contact rules:
// - trigger events: a trigger and any other collider, when at least one of the
//   two belongs to a Body; collision events: two solids when at least one
//   belongs to a Body (colliders of the same Body never meet);
// - a collider that leaves the world (its node deactivated, the component
//   disabled or destroyed) ends its contacts silently: no OnTriggerExit is
//   sent, and if it comes back while still overlapping it enters afresh.
//
// Queries sync moved colliders first, so they see nodes moved this frame: the
// first query of a frame checks every collider, later ones those that moved
// within the last second (and all that belong to a Body). A collider at rest
// for longer that is moved between two queries of one frame is seen from the
// next frame on, or at once after SyncTransforms().
// Results are sorted by creation order; triggers are included unless asked not to.
#include <memory>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"

namespace eng {

class Body;

class PhysicsWorld final : public SceneModule {
 public:
  explicit PhysicsWorld(Scene& scene);
  ~PhysicsWorld() override;

  // The world of the node's scene (created on first use).
  static PhysicsWorld& Of(const Node& node);
  static PhysicsWorld& Of(Scene& scene) { return scene.Module<PhysicsWorld>(); }

  Vec3 gravity{0.0f, -9.81f, 0.0f};  // world units per second squared
  float maxFallSpeed = 50.0f;        // world units per second

  // --- queries (every one filtered by the colliders' node layers) ---
  // Colliders overlapping a sphere (world centre, radius in world units).
  std::vector<Collider*> OverlapSphere(const Vec3& center, float radius, LayerMask mask = LayerMask::All(),
                                       bool includeTriggers = true);
  // As above into a caller-owned vector (cleared first); returns its size.
  size_t OverlapSphere(const Vec3& center, float radius, LayerMask mask, std::vector<Collider*>& out,
                       bool includeTriggers = true);
  // Colliders overlapping an oriented box (world centre, half-extents, rotation).
  std::vector<Collider*> OverlapBox(const Vec3& center, const Vec3& halfExtents, const Quat& rotation,
                                    LayerMask mask = LayerMask::All(), bool includeTriggers = true);
  size_t OverlapBox(const Vec3& center, const Vec3& halfExtents, const Quat& rotation, LayerMask mask,
                    std::vector<Collider*>& out, bool includeTriggers = true);
  // Whether any collider overlaps the sphere.
  bool CheckSphere(const Vec3& center, float radius, LayerMask mask = LayerMask::All(), bool includeTriggers = true);
  // First collider crossed by the segment from -> to; fills hit when given.
  bool Linecast(const Vec3& from, const Vec3& to, LayerMask mask = LayerMask::All(), RaycastHit* hit = nullptr,
                bool includeTriggers = true);
  // First collider along the ray within maxDistance (direction need not be unit).
  bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, LayerMask mask = LayerMask::All(),
               RaycastHit* hit = nullptr, bool includeTriggers = true);

  // Brings every registered collider up to date with its node now.
  void SyncTransforms();

  // --- inspection ---
  size_t ColliderCount() const;
  // Broadphase pairs found at the last step (static-static pairs never appear).
  size_t LastPairCount() const;

  // --- engine side ---
  void FixedStep(float dt) override;
  void Add(Collider& c);  // called by Collider::OnEnable
  void Remove(Collider& c);
  void Add(Body& b);  // called by Body::OnEnable
  void Remove(Body& b);
  void Settle(Body& b);  // called by Body::Settle
  // A registered collider's bounds, for Collider::WorldBounds.
  void Bounds(const Collider& c, Vec3& min, Vec3& max) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace eng
