#include "engine/nav/NavWorld.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshImpl.h"

namespace eng {
namespace {

constexpr int kMaxAgents = 128;
constexpr float kMaxAgentRadius = 2.0f;
constexpr float kArrive = 0.15f;      // closer than this to the goal the agent is put on it
constexpr float kSlideLimit = 1.0f;   // node moves by game code up to this slide; longer ones warp
constexpr float kPlaceReach = 5.0f;   // how far from a mesh an agent may stand and still be placed

struct CrowdDeleter {
  void operator()(dtCrowd* c) const { dtFreeCrowd(c); }
};

Vec3 V(const float* p) { return {p[0], p[1], p[2]}; }

float HorizontalDistance(const Vec3& a, const Vec3& b) { return glm::length(Vec2(a.x - b.x, a.z - b.z)); }

}  // namespace

struct NavWorld::Impl {
  explicit Impl(Scene& s) : scene(s) {}
  Scene& scene;
  std::shared_ptr<NavMesh> mesh;
  std::unique_ptr<dtCrowd, CrowdDeleter> crowd;
  std::vector<NavMeshAgent*> agents;  // registration order
  std::vector<NavDebugLine> lines;
  std::vector<float> cornerScratch;

  dtNavMeshQuery* Query() const { return mesh->Internals().query.get(); }
  const dtQueryFilter* Filter() const { return &mesh->Internals().filter; }
  Vec3 Surface(const NavMeshAgent& a) const {
    return a.node().Position() - Vec3(0.0f, std::isfinite(a.baseOffset) ? a.baseOffset : 0.0f, 0.0f);
  }

  void MakeCrowd() {
    crowd.reset();
    if (!mesh) return;
    crowd.reset(dtAllocCrowd());
    if (!crowd || !crowd->init(kMaxAgents, kMaxAgentRadius, mesh->Internals().mesh.get())) {
      Log::Error("path agents: cannot set up the crowd on this navmesh");
      crowd.reset();
      return;
    }
    // Medium avoidance sampling; it only runs for agents that have neighbours.
    dtObstacleAvoidanceParams p = *crowd->getObstacleAvoidanceParams(0);
    p.velBias = 0.5f;
    p.adaptiveDivs = 7;
    p.adaptiveRings = 2;
    p.adaptiveDepth = 3;
    crowd->setObstacleAvoidanceParams(0, &p);
    *crowd->getEditableFilter(0) = mesh->Internals().filter;
  }

  dtCrowdAgentParams ParamsFor(const NavMeshAgent& a) const {
    // Settings from game data: a negative or non-finite value counts as none.
    auto valid = [](float v, float floor) { return std::isfinite(v) ? std::max(floor, v) : floor; };
    dtCrowdAgentParams p{};
    p.radius = std::min(valid(a.radius, 0.01f), kMaxAgentRadius);
    p.height = valid(a.height, 0.01f);
    p.maxAcceleration = valid(a.acceleration, 0.0f);
    p.maxSpeed = a.canMove ? valid(a.maxSpeed, 0.0f) : 0.0f;
    p.collisionQueryRange = p.radius * 12.0f;
    p.pathOptimizationRange = p.radius * 30.0f;
    p.separationWeight = 2.0f;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    if (a.avoidOthers && a.canMove) {
      p.updateFlags |= DT_CROWD_SEPARATION;
      // Detour's avoidance also steers clear of the mesh border, which slows an
      // agent along walls and keeps it from goals on the border; a lone agent
      // only follows its path, so avoidance runs only with agents nearby.
      if (crowd && a.crowdIndex_ >= 0 && crowd->getAgent(a.crowdIndex_)->nneis > 0)
        p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
    }
    p.obstacleAvoidanceType = 0;
    p.queryFilterType = 0;
    p.userData = const_cast<NavMeshAgent*>(&a);
    return p;
  }

  // Resolves a target to a reachable mesh point from the agent's polygon and
  // hands it to the crowd; sets the agent's target and remaining distance.
  bool Plan(NavMeshAgent& a) {
    dtCrowdAgent* ag = crowd->getEditableAgent(a.crowdIndex_);
    const dtPolyRef startRef = ag->corridor.getFirstPoly();
    dtPolyRef endRef = 0;
    Vec3 end;
    if (!startRef || !NavNearest(mesh->Internals(), a.requested_, NavReach(mesh->Internals()), &endRef, &end))
      return false;
    const Vec3 start = V(ag->npos);
    std::vector<dtPolyRef> polys(kNavMaxPathPolys);
    int n = 0;
    const dtStatus st =
        Query()->findPath(startRef, endRef, &start.x, &end.x, Filter(), polys.data(), &n, kNavMaxPathPolys);
    if (dtStatusFailed(st) || n == 0) return false;
    a.partial_ = HorizontalDistance(end, a.requested_) > 0.01f;
    if (polys[static_cast<size_t>(n - 1)] != endRef) {
      // Not connected: the walk ends at the reachable point nearest the goal.
      Vec3 closest;
      if (dtStatusSucceed(Query()->closestPointOnPoly(polys[static_cast<size_t>(n - 1)], &end.x, &closest.x, nullptr))) {
        end = closest;
        endRef = polys[static_cast<size_t>(n - 1)];
        a.partial_ = true;
      }
    }
    constexpr int kMaxCorners = 256;
    cornerScratch.resize(kMaxCorners * 3);
    int ns = 0;
    Query()->findStraightPath(&start.x, &end.x, polys.data(), n, cornerScratch.data(), nullptr, nullptr, &ns,
                              kMaxCorners);
    float len = 0.0f;
    for (int i = 1; i < ns; ++i) len += glm::length(V(&cornerScratch[3 * i]) - V(&cornerScratch[3 * (i - 1)]));
    a.target_ = end;
    a.remaining_ = len;
    a.remainingValid_ = true;
    a.arrived_ = false;
    if (len <= std::max(a.stoppingDistance, 1e-3f)) {
      a.arrived_ = true;
      crowd->resetMoveTarget(a.crowdIndex_);
      return true;
    }
    return crowd->requestMoveTarget(a.crowdIndex_, endRef, &end.x);
  }

  bool Place(NavMeshAgent& a) {
    if (!crowd) return false;
    dtPolyRef ref = 0;
    Vec3 at;
    if (!NavNearest(mesh->Internals(), Surface(a), kPlaceReach, &ref, &at)) return false;
    const dtCrowdAgentParams p = ParamsFor(a);
    const int idx = crowd->addAgent(&at.x, &p);
    if (idx < 0) {
      Log::Error("path agents: more than " + std::to_string(kMaxAgents) + " agents in one scene");
      return false;
    }
    a.crowdIndex_ = idx;
    a.frozen_ = !a.canMove;
    a.writtenVersion_ = a.node().TransformVersion() - 1;  // the first step writes the snapped height
    a.written_ = a.node().Position();
    if (a.hasTarget_) Plan(a);
    return true;
  }

  void Unplace(NavMeshAgent& a) {
    if (crowd && a.crowdIndex_ >= 0) crowd->removeAgent(a.crowdIndex_);
    a.crowdIndex_ = -1;
  }

  // Game code moved the node: a short move slides the agent along the
  // surface, a long one puts it down afresh.
  void FollowExternalMove(NavMeshAgent& a) {
    Node& n = a.node();
    if (n.TransformVersion() == a.writtenVersion_) return;
    const Vec3 p = n.Position();
    a.writtenVersion_ = n.TransformVersion();
    if (glm::length(p - a.written_) < 1e-4f) return;
    a.written_ = p;
    dtCrowdAgent* ag = crowd->getEditableAgent(a.crowdIndex_);
    const Vec3 surf = Surface(a);
    if (HorizontalDistance(surf, V(ag->npos)) <= kSlideLimit && std::fabs(surf.y - ag->npos[1]) <= kSlideLimit) {
      ag->corridor.movePosition(&surf.x, Query(), Filter());
      dtVcopy(ag->npos, ag->corridor.getPos());
    } else {
      const bool keep = a.hasTarget_;
      Unplace(a);
      a.hasTarget_ = keep;
      Place(a);
    }
    a.remainingValid_ = false;
  }

  void Stop(NavMeshAgent& a, dtCrowdAgent* ag) {
    crowd->resetMoveTarget(a.crowdIndex_);
    dtVset(ag->vel, 0, 0, 0);
    dtVset(ag->dvel, 0, 0, 0);
    dtVset(ag->nvel, 0, 0, 0);
  }

  float CornerRemaining(const dtCrowdAgent* ag, bool* complete) const {
    *complete = ag->ncorners > 0 && (ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END);
    float len = 0.0f;
    Vec3 prev = V(ag->npos);
    for (int i = 0; i < ag->ncorners; ++i) {
      const Vec3 c = V(&ag->cornerVerts[3 * i]);
      len += glm::length(c - prev);
      prev = c;
    }
    return len;
  }

  float FullRemaining(const NavMeshAgent& a, const dtCrowdAgent* ag) {
    constexpr int kMaxCorners = 256;
    cornerScratch.resize(kMaxCorners * 3);
    int ns = 0;
    Query()->findStraightPath(ag->npos, ag->corridor.getTarget(), ag->corridor.getPath(),
                              ag->corridor.getPathCount(), cornerScratch.data(), nullptr, nullptr, &ns, kMaxCorners);
    float len = 0.0f;
    Vec3 prev = V(ag->npos);
    for (int i = 0; i < ns; ++i) {
      const Vec3 c = V(&cornerScratch[3 * i]);
      len += glm::length(c - prev);
      prev = c;
    }
    (void)a;
    return len;
  }

  void Arrive(NavMeshAgent& a, dtCrowdAgent* ag, float remaining) {
    if (a.stoppingDistance <= kArrive) {
      ag->corridor.movePosition(&a.target_.x, Query(), Filter());
      dtVcopy(ag->npos, ag->corridor.getPos());
    }
    Stop(a, ag);
    a.arrived_ = true;
    a.remaining_ = a.stoppingDistance <= kArrive ? glm::length(V(ag->npos) - a.target_) : remaining;
    a.remainingValid_ = true;
  }

  void WriteBack(NavMeshAgent& a, const dtCrowdAgent* ag, float dt) {
    Node& n = a.node();
    const float offset = std::isfinite(a.baseOffset) ? a.baseOffset : 0.0f;
    const Vec3 pos = V(ag->npos) + Vec3(0.0f, offset, 0.0f);
    if (glm::length(pos - n.Position()) > 1e-6f) n.SetPosition(pos);
    const Vec2 v(ag->vel[0], ag->vel[2]);
    if (a.updateRotation && glm::length(v) > 0.1f && a.angularSpeed > 0) {
      const float want = std::atan2(v.x, v.y) * kRad2Deg;
      const float have = n.EulerAngles().y;
      const float maxTurn = a.angularSpeed * dt;
      const float turn = std::clamp(DeltaAngle(have, want), -maxTurn, maxTurn);
      n.SetRotation(EulerToQuat(Vec3(0.0f, have + turn, 0.0f)));
    }
    a.written_ = n.Position();
    a.writtenVersion_ = n.TransformVersion();
  }

  void DebugLines() {
    lines.clear();
    if (!mesh) return;
    mesh->AppendDebugLines(lines);
    if (!crowd) return;
    for (NavMeshAgent* a : agents) {
      if (a->crowdIndex_ < 0 || !a->hasTarget_ || a->arrived_) continue;
      const dtCrowdAgent* ag = crowd->getAgent(a->crowdIndex_);
      constexpr int kMaxCorners = 256;
      cornerScratch.resize(kMaxCorners * 3);
      int ns = 0;
      Query()->findStraightPath(ag->npos, ag->corridor.getTarget(), ag->corridor.getPath(),
                                ag->corridor.getPathCount(), cornerScratch.data(), nullptr, nullptr, &ns, kMaxCorners);
      Vec3 prev = V(ag->npos);
      for (int i = 0; i < ns; ++i) {
        const Vec3 c = V(&cornerScratch[3 * i]);
        lines.push_back({prev, c, {1.0f, 0.8f, 0.1f, 1.0f}});
        prev = c;
      }
    }
  }
};

NavWorld::NavWorld(Scene& scene) : impl_(std::make_unique<Impl>(scene)) {}

NavWorld::~NavWorld() {
  for (NavMeshAgent* a : impl_->agents) {
    a->world_ = nullptr;
    a->crowdIndex_ = -1;
  }
}

NavWorld& NavWorld::Of(const Node& node) { return node.GetScene()->Module<NavWorld>(); }

void NavWorld::SetNavMesh(std::shared_ptr<NavMesh> mesh) {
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

bool NavWorld::RequestTarget(NavMeshAgent& a, const Vec3& target) {
  if (!std::isfinite(target.x) || !std::isfinite(target.y) || !std::isfinite(target.z)) {
    Log::Error("path agent on \"" + a.node().Path() + "\": non-finite destination ignored");
    return false;
  }
  const Vec3 previousRequest = a.requested_;
  const bool hadTarget = a.hasTarget_;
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

bool NavWorld::Warp(NavMeshAgent& a, const Vec3& pos) {
  a.hasTarget_ = false;
  a.arrived_ = false;
  a.node().SetPosition(pos);
  if (!impl_->crowd) return false;
  impl_->Unplace(a);
  if (!impl_->Place(a)) return false;
  const dtCrowdAgent* ag = impl_->crowd->getAgent(a.crowdIndex_);
  impl_->WriteBack(a, ag, 0.0f);
  return true;
}

float NavWorld::Remaining(const NavMeshAgent& a) const {
  if (!a.hasTarget_) return 0.0f;
  if (a.remainingValid_) return a.remaining_;
  if (!impl_->crowd || a.crowdIndex_ < 0) return glm::length(a.target_ - impl_->Surface(a));
  const dtCrowdAgent* ag = impl_->crowd->getAgent(a.crowdIndex_);
  float r;
  if (a.arrived_) {
    r = glm::length(V(ag->npos) - a.target_);
  } else if (ag->targetState == DT_CROWDAGENT_TARGET_VALID && ag->corridor.getLastPoly() == ag->targetRef) {
    bool complete = false;
    r = impl_->CornerRemaining(ag, &complete);
    if (!complete) r = impl_->FullRemaining(a, ag);
  } else {
    r = glm::length(a.target_ - V(ag->npos));
  }
  a.remaining_ = r;
  a.remainingValid_ = true;
  return r;
}

bool NavWorld::OnMesh(const NavMeshAgent& a) const {
  if (!impl_->crowd || a.crowdIndex_ < 0) return false;
  const dtCrowdAgent* ag = impl_->crowd->getAgent(a.crowdIndex_);
  return ag->state == DT_CROWDAGENT_STATE_WALKING && ag->corridor.getFirstPoly() != 0;
}

Vec3 NavWorld::AgentVelocity(const NavMeshAgent& a) const {
  if (!impl_->crowd || a.crowdIndex_ < 0) return Vec3(0.0f);
  return V(impl_->crowd->getAgent(a.crowdIndex_)->vel);
}

void NavWorld::LateFrame() {
  if (Engine::HasCurrent()) Step(Engine::Current().time.deltaTime);
}

void NavWorld::Step(float dt) {
  Impl& w = *impl_;
  if (!w.crowd) {
    if (debugDraw) w.DebugLines();
    return;
  }
  std::vector<NavMeshAgent*> list = w.agents;
  for (NavMeshAgent* a : list) {
    if (a->crowdIndex_ < 0 && !w.Place(*a)) continue;
    w.FollowExternalMove(*a);
    if (a->crowdIndex_ < 0) continue;
    dtCrowdAgent* ag = w.crowd->getEditableAgent(a->crowdIndex_);
    const dtCrowdAgentParams want = w.ParamsFor(*a);
    const dtCrowdAgentParams& have = ag->params;
    if (want.radius != have.radius || want.height != have.height || want.maxAcceleration != have.maxAcceleration ||
        want.maxSpeed != have.maxSpeed || want.updateFlags != have.updateFlags)
      w.crowd->updateAgentParameters(a->crowdIndex_, &want);
    a->frozen_ = !a->canMove;
    if (a->frozen_) dtVset(ag->vel, 0, 0, 0);
  }
  if (dt <= 0.0f) {
    if (debugDraw) w.DebugLines();
    return;
  }
  // Frozen agents stay where they are whatever the crowd resolves.
  std::vector<std::pair<NavMeshAgent*, Vec3>> frozen;
  for (NavMeshAgent* a : list)
    if (a->crowdIndex_ >= 0 && a->frozen_) frozen.emplace_back(a, V(w.crowd->getAgent(a->crowdIndex_)->npos));
  w.crowd->update(dt, nullptr);
  for (auto& [a, pos] : frozen) {
    dtCrowdAgent* ag = w.crowd->getEditableAgent(a->crowdIndex_);
    dtVcopy(ag->npos, &pos.x);
    ag->corridor.movePosition(&pos.x, w.Query(), w.Filter());
    dtVset(ag->vel, 0, 0, 0);
  }
  for (NavMeshAgent* a : list) {
    if (a->crowdIndex_ < 0) continue;
    dtCrowdAgent* ag = w.crowd->getEditableAgent(a->crowdIndex_);
    a->remainingValid_ = false;
    if (a->hasTarget_ && !a->arrived_ && ag->targetState == DT_CROWDAGENT_TARGET_VALID &&
        ag->corridor.getLastPoly() == ag->targetRef) {
      a->target_ = V(ag->corridor.getTarget());
      bool complete = false;
      const float r = w.CornerRemaining(ag, &complete);
      if (complete && r <= std::max(a->stoppingDistance, kArrive)) w.Arrive(*a, ag, r);
    }
    if (!a->frozen_) w.WriteBack(*a, ag, dt);
  }
  if (debugDraw) w.DebugLines();
}

}  // namespace eng
