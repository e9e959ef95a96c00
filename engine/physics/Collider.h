#pragma once
// Collider: a collision shape on a node, registered with its scene's
// PhysicsWorld while the component is enabled and its node is active. A
// collider belongs to the nearest Body on its node or an ancestor; without one
// it is static (never paired with other static colliders, moved cheaply).
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Node.h"

namespace eng {

class Body;
class PhysicsWorld;
struct PhysicsEntry;  // the world's private record of a registered collider

// One physical contact, handed to OnCollisionEnter. Valid only during the call.
struct Collision {
  Collider* collider = nullptr;      // the other collider
  Node* node = nullptr;              // the other collider's node
  Collider* thisCollider = nullptr;  // the collider of the receiving side
  Vec3 point{0.0f};                  // world contact point
  Vec3 normal{0.0f};                 // world unit normal, from the other collider towards this side
};

class Collider : public Component {
 public:
  enum class Shape { Box, Sphere, Capsule, Mesh };

  ~Collider() override;

  // Overlaps report OnTriggerEnter/Stay/Exit instead of collisions; a trigger
  // pushes nothing out and is never ground.
  bool isTrigger = false;
  // Local offset of the shape from the node, before the node's scale.
  Vec3 center{0.0f};

  Shape Kind() const { return kind_; }
  const std::string& tag() const { return node().tag; }
  int layer() const { return node().layer; }
  // The Body this collider moves with (its node or nearest ancestor), or nullptr.
  Body* AttachedBody() const;
  bool IsStatic() const { return AttachedBody() == nullptr; }
  // True while registered: enabled, node active in a running scene, valid shape.
  bool InWorld() const;
  // Creation order of colliders in the process; queries and contacts sort by it.
  uint64_t Order() const { return order_; }
  // World-space axis-aligned bounds of the shape as last synced (zero when not in the world).
  void WorldBounds(Vec3& min, Vec3& max) const;

  void OnEnable() override;   // joins the scene's PhysicsWorld
  void OnDisable() override;  // leaves it; its contacts end without OnTriggerExit

  // The shape's size parameters in node-local units (before scale); the world
  // rebuilds the Bullet shape when they change.
  struct ShapeParams {
    Vec3 dims{0.0f};             // box: full size; sphere: x radius; capsule: x radius, y height
    const void* mesh = nullptr;  // mesh colliders: identity of the triangle data
    bool operator==(const ShapeParams&) const = default;
  };

 protected:
  explicit Collider(Shape kind);

  virtual ShapeParams Params() const = 0;

 private:
  friend class PhysicsWorld;
  Shape kind_;
  uint64_t order_;
  PhysicsWorld* world_ = nullptr;
  PhysicsEntry* entry_ = nullptr;
};

// First hit of a segment or ray query.
struct RaycastHit {
  Collider* collider = nullptr;  // nullptr when nothing was hit
  Vec3 point{0.0f};              // world hit point
  Vec3 normal{0.0f};             // world unit surface normal at the hit
  float distance = 0.0f;         // world units from the query's start
  Node* node() const { return collider ? &collider->node() : nullptr; }
};

}  // namespace eng
