// Per-agent work of NavWorld on the Detour crowd: placing, planning,
// following moves made by game code, arrival and writing poses back.
#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/nav/NavWorldImpl.h"

namespace eng {

using namespace navimpl;

// Starts over with an empty crowd, so slot indices from an earlier one mean nothing afterwards.
// With no mesh or a failed init, crowd stays null and Place refuses every agent.
void NavWorld::Impl::MakeCrowd() {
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
  // The crowd hands out its settings read-only, hence the copy and write-back. Slot 0 is the one
  // ParamsFor selects, as is filter 0 below.
  crowd->setObstacleAvoidanceParams(0, &p);
  *crowd->getEditableFilter(0) = mesh->Internals().filter;
}

dtCrowdAgentParams NavWorld::Impl::ParamsFor(const NavMeshAgent& a) const {
  // Settings from game data: a negative or non-finite value counts as none.
  auto valid = [](float v, float floor) { return std::isfinite(v) ? std::max(floor, v) : floor; };
  dtCrowdAgentParams p{};
  // Both ends are bounded: NaN or -0.5 becomes 0.01, and a large radius is cut to the maximum the
  // crowd was set up with.
  p.radius = std::min(valid(a.radius, 0.01f), kMaxAgentRadius);
  p.height = valid(a.height, 0.01f);
  p.maxAcceleration = valid(a.acceleration, 0.0f);
  // An agent that can't move stays in the crowd with speed 0, so others still notice it.
  p.maxSpeed = a.canMove ? valid(a.maxSpeed, 0.0f) : 0.0f;
  p.collisionQueryRange = p.radius * 12.0f;
  p.pathOptimizationRange = p.radius * 30.0f;
  p.separationWeight = 2.0f;
  p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
  // The neighbour count needs a crowd slot, so an agent without one gets separation but no
  // obstacle avoidance until its parameters are computed again.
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
  // The crowd keeps this raw pointer, so the agent must be unplaced before it is destroyed or
  // moved in memory.
  p.userData = const_cast<NavMeshAgent*>(&a);
  return p;
}

// Resolves a target to a reachable mesh point from the agent's polygon and
// hands it to the crowd; sets the agent's target and remaining distance.
bool NavWorld::Impl::Plan(NavMeshAgent& a) {
  // Needs a valid crowd slot. The early failure returns leave the agent's previous target and
  // distance as they were.
  dtCrowdAgent* ag = crowd->getEditableAgent(a.crowdIndex_);
  const dtPolyRef startRef = ag->corridor.getFirstPoly();
  dtPolyRef endRef = 0;
  Vec3 end;
  if (!startRef || !NavNearest(mesh->Internals(), a.requested_, NavReach(mesh->Internals()), &endRef, &end))
    return false;
  const Vec3 start = FromDetour(ag->npos);
  std::vector<dtPolyRef> polys(kNavMaxPathPolys);
  int n = 0;
  const dtStatus st =
      Query()->findPath(startRef, endRef, &start.x, &end.x, Filter(), polys.data(), &n, kNavMaxPathPolys);
  if (dtStatusFailed(st) || n == 0) return false;
  // A goal off the mesh by more than 0.01 horizontally counts as only partly reachable; a height
  // difference doesn't.
  a.partial_ = HorizontalDistance(end, a.requested_) > 0.01f;
  // findPath also succeeds when it can't reach the goal, returning the way to the closest polygon
  // it found, so the last polygon has to be compared.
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
  // The first corner is the start itself. Corners (0,0,0), (3,0,4) and (3,0,10) give 5 + 6 = 11.
  for (int i = 1; i < ns; ++i)
    len += glm::length(FromDetour(&cornerScratch[3 * i]) - FromDetour(&cornerScratch[3 * (i - 1)]));
  a.target_ = end;
  a.remaining_ = len;
  a.remainingValid_ = true;
  a.arrived_ = false;
  // The small floor lets an agent with stopping distance 0 count as arrived when it already stands
  // on the goal. Any older crowd target is then cleared, so it doesn't walk on.
  if (len <= std::max(a.stoppingDistance, 1e-3f)) {
    a.arrived_ = true;
    crowd->resetMoveTarget(a.crowdIndex_);
    return true;
  }
  return crowd->requestMoveTarget(a.crowdIndex_, endRef, &end.x);
}

bool NavWorld::Impl::Place(NavMeshAgent& a) {
  if (!crowd) return false;
  dtPolyRef ref = 0;
  Vec3 at;
  if (!NavNearest(mesh->Internals(), Surface(a), kPlaceReach, &ref, &at)) return false;
  const dtCrowdAgentParams p = ParamsFor(a);
  const int idx = crowd->addAgent(&at.x, &p);
  if (idx < 0) {
    // Logged once per agent; a later successful placement arms the message again.
    if (!a.reportedFull_)
      Log::Error("path agents: more than " + std::to_string(kMaxAgents) + " agents in one scene; \"" + a.node().Path() +
                 "\" stands still");
    a.reportedFull_ = true;
    return false;
  }
  a.reportedFull_ = false;
  a.crowdIndex_ = idx;
  a.frozen_ = !a.canMove;
  a.writtenVersion_ = a.node().TransformVersion() - 1;  // the first step writes the snapped height
  // With written_ at the node's present position, FollowExternalMove sees no distance and doesn't
  // take the version mismatch for a move by game code.
  a.written_ = a.node().Position();
  // A target set before the agent had a slot is planned now.
  if (a.hasTarget_) Plan(a);
  return true;
}

void NavWorld::Impl::Unplace(NavMeshAgent& a) {
  if (crowd && a.crowdIndex_ >= 0) crowd->removeAgent(a.crowdIndex_);
  a.crowdIndex_ = -1;
}

// Game code moved the node: a short move slides the agent along the
// surface, a long one puts it down afresh.
void NavWorld::Impl::FollowExternalMove(NavMeshAgent& a) {
  Node& n = a.node();
  if (n.TransformVersion() == a.writtenVersion_) return;
  const Vec3 p = n.Position();
  a.writtenVersion_ = n.TransformVersion();
  // The transform version can change while the position stays put; that must not disturb the path.
  if (glm::length(p - a.written_) < 1e-4f) return;
  a.written_ = p;
  dtCrowdAgent* ag = crowd->getEditableAgent(a.crowdIndex_);
  const Vec3 surf = Surface(a);
  // Height is checked apart from horizontal distance, so a move to a floor directly above is
  // placed afresh rather than slid.
  if (HorizontalDistance(surf, FromDetour(ag->npos)) <= kSlideLimit && std::fabs(surf.y - ag->npos[1]) <= kSlideLimit) {
    ag->corridor.movePosition(&surf.x, Query(), Filter());
    // The corridor may stop short at a mesh edge, so the agent takes the position it actually
    // reached; the two must agree.
    dtVcopy(ag->npos, ag->corridor.getPos());
  } else {
    const bool keep = a.hasTarget_;
    Unplace(a);
    a.hasTarget_ = keep;
    Place(a);
  }
  // The stored distance was measured before the move.
  a.remainingValid_ = false;
}

void NavWorld::Impl::Stop(NavMeshAgent& a, dtCrowdAgent* ag) {
  crowd->resetMoveTarget(a.crowdIndex_);
  // Clearing the target alone would leave the current, desired and newly computed velocities, and
  // the agent could drift on.
  dtVset(ag->vel, 0, 0, 0);
  dtVset(ag->dvel, 0, 0, 0);
  dtVset(ag->nvel, 0, 0, 0);
}

// The crowd keeps only the next few corners. The sum is the whole remaining distance only if the
// last of them is the path's end, which `complete` reports; FullRemaining covers the other case.
float NavWorld::Impl::CornerRemaining(const dtCrowdAgent* ag, bool* complete) const {
  *complete = ag->ncorners > 0 && (ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END);
  float len = 0.0f;
  Vec3 prev = FromDetour(ag->npos);
  for (int i = 0; i < ag->ncorners; ++i) {
    const Vec3 c = FromDetour(&ag->cornerVerts[3 * i]);
    len += glm::length(c - prev);
    prev = c;
  }
  return len;
}

// Recomputes the straight path over the whole corridor, which costs more than summing the crowd's
// own corners.
float NavWorld::Impl::FullRemaining(const dtCrowdAgent* ag) {
  constexpr int kMaxCorners = 256;
  cornerScratch.resize(kMaxCorners * 3);
  int ns = 0;
  Query()->findStraightPath(ag->npos, ag->corridor.getTarget(), ag->corridor.getPath(), ag->corridor.getPathCount(),
                            cornerScratch.data(), nullptr, nullptr, &ns, kMaxCorners);
  float len = 0.0f;
  Vec3 prev = FromDetour(ag->npos);
  for (int i = 0; i < ns; ++i) {
    const Vec3 c = FromDetour(&cornerScratch[3 * i]);
    len += glm::length(c - prev);
    prev = c;
  }
  return len;
}

void NavWorld::Impl::Arrive(NavMeshAgent& a, dtCrowdAgent* ag, float remaining) {
  // With a tiny stopping distance the agent is set onto the target itself; with a larger one it
  // halts where it is and keeps the distance passed in.
  if (a.stoppingDistance <= kArrive) {
    ag->corridor.movePosition(&a.target_.x, Query(), Filter());
    dtVcopy(ag->npos, ag->corridor.getPos());
  }
  Stop(a, ag);
  a.arrived_ = true;
  a.remaining_ = a.stoppingDistance <= kArrive ? glm::length(FromDetour(ag->npos) - a.target_) : remaining;
  a.remainingValid_ = true;
}

void NavWorld::Impl::WriteBack(NavMeshAgent& a, const dtCrowdAgent* ag, float dt) {
  Node& n = a.node();
  const float offset = std::isfinite(a.baseOffset) ? a.baseOffset : 0.0f;
  const Vec3 pos = FromDetour(ag->npos) + Vec3(0.0f, offset, 0.0f);
  if (glm::length(pos - n.Position()) > 1e-6f) n.SetPosition(pos);
  const Vec2 v(ag->vel[0], ag->vel[2]);
  if (a.updateRotation && glm::length(v) > 0.1f && a.angularSpeed > 0) {
    // Yaw 0 faces +z and 90 faces +x, hence x before z. Velocity (1, 0) gives 90.
    const float want = std::atan2(v.x, v.y) * kRad2Deg;
    const float have = n.EulerAngles().y;
    const float maxTurn = a.angularSpeed * dt;
    // At angularSpeed 120 and dt 0.02, one step turns at most 2.4 degrees. Slow agents keep their
    // heading, as a near-zero velocity has no steady direction.
    const float turn = std::clamp(DeltaAngle(have, want), -maxTurn, maxTurn);
    n.SetRotation(EulerToQuat(Vec3(0.0f, have + turn, 0.0f)));
  }
  // Recorded after the writes, so FollowExternalMove doesn't mistake them for a move by game code.
  a.written_ = n.Position();
  a.writtenVersion_ = n.TransformVersion();
}

void NavWorld::Impl::DebugLines() {
  lines.clear();
  if (!mesh) return;
  mesh->AppendDebugLines(lines);
  if (!crowd) return;
  for (NavMeshAgent* a : agents) {
    if (a->crowdIndex_ < 0 || !a->hasTarget_ || a->arrived_) continue;
    const dtCrowdAgent* ag = crowd->getAgent(a->crowdIndex_);
    constexpr int kMaxCorners = 256;
    // This buffer is shared with Plan and FullRemaining, so its contents don't outlast the next
    // path query.
    cornerScratch.resize(kMaxCorners * 3);
    int ns = 0;
    Query()->findStraightPath(ag->npos, ag->corridor.getTarget(), ag->corridor.getPath(), ag->corridor.getPathCount(),
                              cornerScratch.data(), nullptr, nullptr, &ns, kMaxCorners);
    Vec3 prev = FromDetour(ag->npos);
    for (int i = 0; i < ns; ++i) {
      const Vec3 c = FromDetour(&cornerScratch[3 * i]);
      lines.push_back({prev, c, {1.0f, 0.8f, 0.1f, 1.0f}});
      prev = c;
    }
  }
}

}  // namespace eng
