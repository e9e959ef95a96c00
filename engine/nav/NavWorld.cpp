/*
 * Keeps the crowd simulation and the scene's nodes in agreement for each registered agent. A
 * target request is stored on the agent and planned at once if it holds a crowd slot. Step places
 * agents, copies their settings into the crowd, advances it, then checks arrivals and writes
 * results back to the nodes. A negative crowdIndex_ means registered but without a slot, so it is
 * tested before the crowd is touched.
 */
#include "engine/nav/NavWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Loop.h"
#include "engine/core/Time.h"
#include "engine/nav/NavWorldImpl.h"

namespace eng {

using namespace navimpl;

NavWorld::NavWorld(Scene& scene) : impl_(std::make_unique<Impl>(scene)) {}

// The list holds plain pointers, not ownership. Agents that outlive the world must forget it here,
// or they would keep a pointer to freed memory.
NavWorld::~NavWorld() {
  for (NavMeshAgent* a : impl_->agents) {
    a->world_ = nullptr;
    a->crowdIndex_ = -1;
  }
}

NavWorld& NavWorld::Of(const Node& node) { return node.GetScene()->Module<NavWorld>(); }

void NavWorld::SetNavMesh(std::shared_ptr<NavMesh> mesh) {
  // Slots are given up while the crowd they index still exists. The agents stay registered, so the
  // last loop can place the same list on the new mesh.
  for (NavMeshAgent* a : impl_->agents) impl_->Unplace(*a);
  impl_->crowd.reset();  // before the mesh it walks on can go
  impl_->mesh = std::move(mesh);
  impl_->MakeCrowd();
  for (NavMeshAgent* a : impl_->agents) impl_->Place(*a);
}

const std::shared_ptr<NavMesh>& NavWorld::Mesh() const { return impl_->mesh; }

const std::vector<NavDebugLine>& NavWorld::DebugLines() const { return impl_->lines; }

size_t NavWorld::AgentCount() const { return impl_->agents.size(); }

void NavWorld::Add(NavMeshAgent& a) {
  if (a.world_ == this) return;
  // Leaving the previous world first keeps an agent from being listed and stepped by two worlds.
  if (a.world_) a.world_->Remove(a);
  a.world_ = this;
  impl_->agents.push_back(&a);
  impl_->Place(a);
}

void NavWorld::Remove(NavMeshAgent& a) {
  if (a.world_ != this) return;
  impl_->Unplace(a);
  std::erase(impl_->agents, &a);
  a.world_ = nullptr;
}

// True only when a path was planned now. False also covers an agent without a crowd slot, whose
// target is nevertheless kept.
bool NavWorld::RequestTarget(NavMeshAgent& a, const Vec3& target) {
  if (!std::isfinite(target.x) || !std::isfinite(target.y) || !std::isfinite(target.z)) {
    Log::Error("path agent on \"" + a.node().Path() + "\": non-finite destination ignored");
    return false;
  }
  const Vec3 previousRequest = a.requested_;
  const bool hadTarget = a.hasTarget_;
  // The node stands baseOffset above the surface, so the target is lowered to match: height 3 with
  // an offset of 1 asks for 2. Plan takes no target argument, so the request has to be stored
  // before the call.
  a.requested_ = target - Vec3(0.0f, a.baseOffset, 0.0f);
  a.hasTarget_ = true;
  a.arrived_ = false;
  a.remainingValid_ = false;
  if (a.crowdIndex_ < 0) {
    a.target_ = a.requested_;
    return false;
  }
  if (impl_->Plan(a)) return true;
  // Refused: the previous destination stays.
  a.requested_ = previousRequest;
  a.hasTarget_ = hadTarget;
  return false;
}

void NavWorld::ClearTarget(NavMeshAgent& a) {
  if (impl_->crowd && a.crowdIndex_ >= 0) impl_->Stop(a, impl_->crowd->getEditableAgent(a.crowdIndex_));
}

// The node moves in every case; false only tells that the agent got no place on a mesh.
bool NavWorld::Warp(NavMeshAgent& a, const Vec3& pos) {
  a.hasTarget_ = false;
  a.arrived_ = false;
  a.node().SetPosition(pos);
  if (!impl_->crowd) return false;
  impl_->Unplace(a);
  if (!impl_->Place(a)) return false;
  // The index is read after Place, because the slot held before was given up.
  const dtCrowdAgent* ag = impl_->crowd->getAgent(a.crowdIndex_);
  impl_->WriteBack(a, ag, 0.0f);
  return true;
}

// The result is cached on the agent until a step or a new request clears remainingValid_. The
// straight line used without a slot is not cached.
float NavWorld::Remaining(const NavMeshAgent& a) const {
  if (!a.hasTarget_) return 0.0f;
  if (a.remainingValid_) return a.remaining_;
  if (!impl_->crowd || a.crowdIndex_ < 0) return glm::length(a.target_ - impl_->Surface(a));
  const dtCrowdAgent* ag = impl_->crowd->getAgent(a.crowdIndex_);
  float r;
  if (a.arrived_) {
    // Path length is used only when the corridor ends in the target's polygon; until then the
    // straight line stands in.
    r = glm::length(FromDetour(ag->npos) - a.target_);
  } else if (ag->targetState == DT_CROWDAGENT_TARGET_VALID && ag->corridor.getLastPoly() == ag->targetRef) {
    bool complete = false;
    r = impl_->CornerRemaining(ag, &complete);
    // The crowd looks just a few corners ahead. When these stop short of the goal, the whole
    // corridor is measured.
    if (!complete) r = impl_->FullRemaining(ag);
  } else {
    r = glm::length(a.target_ - FromDetour(ag->npos));
  }
  a.remaining_ = r;
  a.remainingValid_ = true;
  return r;
}

bool NavWorld::OnMesh(const NavMeshAgent& a) const {
  if (!impl_->crowd || a.crowdIndex_ < 0) return false;
  const dtCrowdAgent* ag = impl_->crowd->getAgent(a.crowdIndex_);
  // An agent crossing an off-mesh connection is in another crowd state and so counts as off the
  // mesh.
  return ag->state == DT_CROWDAGENT_STATE_WALKING && ag->corridor.getFirstPoly() != 0;
}

Vec3 NavWorld::AgentVelocity(const NavMeshAgent& a) const {
  if (!impl_->crowd || a.crowdIndex_ < 0) return Vec3(0.0f);
  return FromDetour(impl_->crowd->getAgent(a.crowdIndex_)->vel);
}

void NavWorld::LateFrame() {
  if (Loop::Running()) Step(Loop::Current().time->deltaTime);
}

void NavWorld::Step(float dt) {
  Impl& w = *impl_;
  if (!w.crowd) {
    if (debugDraw) w.DebugLines();
    return;
  }
  // A copy, so changes to the registered list during the step cannot invalidate the loops.
  std::vector<NavMeshAgent*> list = w.agents;
  for (NavMeshAgent* a : list) {
    // Agents without a slot are tried again at each step.
    if (a->crowdIndex_ < 0 && !w.Place(*a)) continue;
    w.FollowExternalMove(*a);
    if (a->crowdIndex_ < 0) continue;
    dtCrowdAgent* ag = w.crowd->getEditableAgent(a->crowdIndex_);
    const dtCrowdAgentParams want = w.ParamsFor(*a);
    const dtCrowdAgentParams& have = ag->params;
    // The crowd is updated only when one of these five values differs; a change in another
    // parameter triggers nothing by itself.
    if (want.radius != have.radius || want.height != have.height || want.maxAcceleration != have.maxAcceleration ||
        want.maxSpeed != have.maxSpeed || want.updateFlags != have.updateFlags)
      w.crowd->updateAgentParameters(a->crowdIndex_, &want);
    a->frozen_ = !a->canMove;
    if (a->frozen_) dtVset(ag->vel, 0, 0, 0);
  }
  // With no time passing, settings and outside moves have been taken over, but nobody walks or
  // arrives.
  if (dt <= 0.0f) {
    if (debugDraw) w.DebugLines();
    return;
  }
  // Frozen agents stay where they are whatever the crowd resolves.
  std::vector<std::pair<NavMeshAgent*, Vec3>> frozen;
  // Positions are saved before the update, which may shift agents to resolve overlaps.
  for (NavMeshAgent* a : list)
    if (a->crowdIndex_ >= 0 && a->frozen_) frozen.emplace_back(a, FromDetour(w.crowd->getAgent(a->crowdIndex_)->npos));
  w.crowd->update(dt, nullptr);
  for (auto& [a, pos] : frozen) {
    dtCrowdAgent* ag = w.crowd->getEditableAgent(a->crowdIndex_);
    dtVcopy(ag->npos, &pos.x);
    // The corridor must follow the restored position, or its first polygon could belong to the
    // place the crowd moved the agent to.
    ag->corridor.movePosition(&pos.x, w.Query(), w.Filter());
    dtVset(ag->vel, 0, 0, 0);
  }
  for (NavMeshAgent* a : list) {
    if (a->crowdIndex_ < 0) continue;
    dtCrowdAgent* ag = w.crowd->getEditableAgent(a->crowdIndex_);
    a->remainingValid_ = false;
    if (a->hasTarget_ && !a->arrived_ && ag->targetState == DT_CROWDAGENT_TARGET_VALID &&
        ag->corridor.getLastPoly() == ag->targetRef) {
      a->target_ = FromDetour(ag->corridor.getTarget());
      bool complete = false;
      const float r = w.CornerRemaining(ag, &complete);
      // Corners that stop short of the goal would give too small a distance, hence the test of
      // complete. With stoppingDistance 0 the limit is kArrive, 0.15; with 2 it is 2.
      if (complete && r <= std::max(a->stoppingDistance, kArrive)) w.Arrive(*a, ag, r);
    }
    if (!a->frozen_) w.WriteBack(*a, ag, dt);
  }
  if (debugDraw) w.DebugLines();
}

}  // namespace eng
