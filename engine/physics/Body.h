#pragma once
// Body: makes the colliders on its node (and below) a moving character. Game
// code sets the node's position every frame; at each fixed step the world
// then, unless the body is kinematic, lets it fall onto solid non-trigger
// colliders (when useGravity is on) and pushes it out of solids it overlaps.
// Contacts of a body's colliders with triggers and solids are reported.
//
// Only the first non-trigger box, sphere or capsule collider on the body's own
// node is swept and pushed out (its "hull"); further colliders only report contacts.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

class Collider;
class PhysicsWorld;

class Body final : public Component {
 public:
  Body() = default;
  explicit Body(bool gravity, bool kinematic = false) : useGravity(gravity), isKinematic(kinematic) {}
  ~Body() override;

  // Falls under the world's gravity and comes to rest on solid ground.
  // Switching it off also stops a fall in progress (the fall speed returns to 0).
  bool useGravity = true;
  // Never moved by the world (no fall, no push-out): characters steered by a
  // path agent or a tween. Contacts are still reported.
  bool isKinematic = false;

  // Downward speed of the current fall, world units per second (>= 0).
  float FallSpeed() const { return fallSpeed_; }
  // True when the last fixed step found ground under the hull.
  bool IsGrounded() const { return grounded_; }
  // The collider that is swept and pushed out, or nullptr.
  Collider* Hull() const;
  // Puts the node at a world position as a jump, not a walk: the next step does
  // not sweep the hull along the way, and a fall in progress stops. Moves longer
  // than kTeleportDistance within one step count as jumps too.
  void Teleport(const Vec3& worldPosition);
  static constexpr float kTeleportDistance = 8.0f;
  // Holds a move game code has just made at once, instead of at the next step:
  // the hull walks there and is pushed out of solids (no fall), so what this
  // frame draws and queries already stands in front of the wall.
  void Settle();

  void OnEnable() override;   // joins the scene's PhysicsWorld
  void OnDisable() override;  // leaves it; the fall stops

 private:
  friend class PhysicsWorld;
  PhysicsWorld* world_ = nullptr;
  float fallSpeed_ = 0.0f;
  bool grounded_ = false;
  // Node position at the end of the last step; the next step sweeps from it.
  Vec3 resolved_{0.0f};
  bool hasResolved_ = false;
};

}  // namespace eng
