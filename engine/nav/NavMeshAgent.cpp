/*
 * Passes movement requests on to the scene's NavWorld while the agent has one, and otherwise keeps
 * the destination in its own fields until it joins. Stored targets are at surface height:
 * baseOffset is taken off on the way in and added again on the way out.
 */
#include "engine/nav/NavMeshAgent.h"

#include "engine/core/Node.h"
#include "engine/nav/NavWorld.h"

namespace eng {

void NavMeshAgent::OnEnable() { NavWorld::Of(node()).Add(*this); }

void NavMeshAgent::OnDisable() {
  if (world_) world_->Remove(*this);
}

bool NavMeshAgent::SetDestination(const Vec3& target) {
  if (!world_) {
    // Not live: remembered and planned when the agent is placed on a mesh.
    requested_ = target - Vec3(0.0f, baseOffset, 0.0f);
    target_ = requested_;
    hasTarget_ = true;
    arrived_ = false;
    return false;
  }
  return world_->RequestTarget(*this, target);
}

// With baseOffset 1, a target at y = 5 set while not live is stored as 4 and returned as 5.
Vec3 NavMeshAgent::Destination() const {
  if (!hasTarget_) return node().Position();
  return target_ + Vec3(0.0f, baseOffset, 0.0f);
}

float NavMeshAgent::RemainingDistance() const {
  if (!hasTarget_) return 0.0f;
  if (world_) return world_->Remaining(*this);
  return glm::length(target_ - (node().Position() - Vec3(0.0f, baseOffset, 0.0f)));
}

bool NavMeshAgent::HasPath() const { return hasTarget_ && !arrived_ && crowdIndex_ >= 0; }

void NavMeshAgent::ResetPath() {
  if (world_) world_->ClearTarget(*this);
  hasTarget_ = false;
  arrived_ = false;
  partial_ = false;
}

// Without a world the node still moves, but the result is false because no mesh point was found
// for it.
bool NavMeshAgent::Warp(const Vec3& pos) {
  if (world_) return world_->Warp(*this, pos);
  node().SetPosition(pos);
  hasTarget_ = false;
  return false;
}

bool NavMeshAgent::IsOnNavMesh() const { return world_ && world_->OnMesh(*this); }

Vec3 NavMeshAgent::Velocity() const { return world_ ? world_->AgentVelocity(*this) : Vec3(0.0f); }

}  // namespace eng
