#pragma once
// NavMeshAgent ("path agent"): walks its node over the scene's navmesh to a
// destination, avoiding the other agents. The agents of a scene are stepped
// together by its NavWorld after LateUpdate and before rendering, so positions
// and RemainingDistance read in Update are those of the previous frame's step.
//
// The node's world height is the navmesh surface plus baseOffset. Moving the
// node from game code is taken as a jump of the agent to that place (a short
// move slides the agent along the surface, a long one warps it).
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

class NavWorld;

class NavMeshAgent final : public Component {
 public:
  NavMeshAgent() = default;
  explicit NavMeshAgent(float speed) : maxSpeed(speed) {}

  float maxSpeed = 3.5f;          // world units per second
  float acceleration = 40.0f;     // world units per second squared
  float angularSpeed = 720.0f;    // degrees per second the node's yaw turns to face its motion
  float stoppingDistance = 0.0f;  // stops once the remaining distance is at most this
  float radius = 0.5f;            // world units, for avoidance between agents
  float height = 2.0f;            // world units
  float baseOffset = 0.0f;        // node height above the navmesh surface
  bool canMove = true;            // false freezes the agent where it stands (paths are still planned)
  bool updateRotation = true;     // turn the node to face its motion
  bool avoidOthers = true;        // steer around other agents

  // Plans a path to target (its height is taken relative to baseOffset). An
  // unreachable target leads to the nearest reachable point; a target far from
  // any mesh is refused (false, the previous destination stays). While the
  // agent is not on a mesh the target is kept and planned once it is.
  bool SetDestination(const Vec3& target);
  // The point the agent walks to (the reachable end of its path, at node
  // height), or its own position when it has none.
  Vec3 Destination() const;
  // Distance along the path to the destination; 0 with no destination, near 0
  // on arrival; a straight-line estimate until the path is planned.
  float RemainingDistance() const;
  bool HasPath() const;
  // True when the destination cannot be reached and the path ends short of it.
  bool PathPartial() const { return partial_; }
  // Drops the destination; the agent slows to a stop.
  void ResetPath();
  // Moves the agent to the nearest mesh point at pos at once, dropping its path.
  bool Warp(const Vec3& pos);
  // Whether the agent stands on a navmesh polygon.
  bool IsOnNavMesh() const;
  // Current velocity on the surface, world units per second.
  Vec3 Velocity() const;

  void OnEnable() override;   // joins the scene's NavWorld, placed on its mesh
  void OnDisable() override;  // leaves the crowd; the destination is kept

 private:
  friend class NavWorld;
  NavWorld* world_ = nullptr;
  int crowdIndex_ = -1;  // slot in the NavWorld's crowd, -1: not placed on a mesh
  bool hasTarget_ = false;
  bool arrived_ = false;
  bool partial_ = false;
  bool frozen_ = false;
  bool reportedFull_ = false;  // the crowd was full; logged once
  Vec3 requested_{0.0f};       // destination as asked, surface height
  Vec3 target_{0.0f};          // destination on the mesh
  Vec3 written_{0.0f};         // last node position the world wrote
  uint32_t writtenVersion_ = 0;
  mutable float remaining_ = 0.0f;
  mutable bool remainingValid_ = false;
};

}  // namespace eng
