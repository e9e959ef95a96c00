#pragma once
// Private to engine/nav: the Detour crowd behind NavWorld and the steps it
// takes for each agent.
#include <DetourCommon.h>
#include <DetourCrowd.h>

#include <memory>
#include <vector>

#include "engine/core/Node.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshImpl.h"
#include "engine/nav/NavWorld.h"

namespace eng {
namespace navimpl {

inline constexpr int kMaxAgents = 128;
inline constexpr float kMaxAgentRadius = 2.0f;
inline constexpr float kArrive = 0.15f;     // closer than this to the goal the agent is put on it
inline constexpr float kSlideLimit = 1.0f;  // node moves by game code up to this slide; longer ones warp
inline constexpr float kPlaceReach = 5.0f;  // how far from a mesh an agent may stand and still be placed

struct CrowdDeleter {
  void operator()(dtCrowd* c) const { dtFreeCrowd(c); }
};

inline Vec3 FromDetour(const float* p) { return {p[0], p[1], p[2]}; }

inline float HorizontalDistance(const Vec3& a, const Vec3& b) { return glm::length(Vec2(a.x - b.x, a.z - b.z)); }

}  // namespace navimpl

struct NavWorld::Impl {
  explicit Impl(Scene& s) : scene(s) {}
  Scene& scene;
  std::shared_ptr<NavMesh> mesh;
  std::unique_ptr<dtCrowd, navimpl::CrowdDeleter> crowd;
  std::vector<NavMeshAgent*> agents;  // registration order
  std::vector<NavDebugLine> lines;
  std::vector<float> cornerScratch;

  dtNavMeshQuery* Query() const { return mesh->Internals().query.get(); }
  const dtQueryFilter* Filter() const { return &mesh->Internals().filter; }
  Vec3 Surface(const NavMeshAgent& a) const {
    return a.node().Position() - Vec3(0.0f, std::isfinite(a.baseOffset) ? a.baseOffset : 0.0f, 0.0f);
  }

  void MakeCrowd();
  dtCrowdAgentParams ParamsFor(const NavMeshAgent& a) const;
  // Resolves a target to a reachable mesh point from the agent's polygon and
  // hands it to the crowd; sets the agent's target and remaining distance.
  bool Plan(NavMeshAgent& a);
  bool Place(NavMeshAgent& a);
  void Unplace(NavMeshAgent& a);
  // Game code moved the node: a short move slides the agent along the
  // surface, a long one puts it down afresh.
  void FollowExternalMove(NavMeshAgent& a);

  void Stop(NavMeshAgent& a, dtCrowdAgent* ag);
  // Along the crowd's corners; complete when they reach the goal.
  float CornerRemaining(const dtCrowdAgent* ag, bool* complete) const;
  // Along the whole corridor, for goals beyond the crowd's few corners.
  float FullRemaining(const dtCrowdAgent* ag);
  void Arrive(NavMeshAgent& a, dtCrowdAgent* ag, float remaining);
  void WriteBack(NavMeshAgent& a, const dtCrowdAgent* ag, float dt);
  void DebugLines();
};

}  // namespace eng
