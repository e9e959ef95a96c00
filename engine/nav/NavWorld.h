#pragma once
// NavWorld: the path agents of one scene (scene.Module<NavWorld>()). It owns
// the Detour crowd on the scene's current navmesh and steps every agent after
// LateUpdate (LateFrame), on scaled frame time: a time scale of 0 halts them.
#include <memory>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/nav/NavMesh.h"

namespace eng {

class NavMeshAgent;

class NavWorld final : public SceneModule {
 public:
  explicit NavWorld(Scene& scene);
  ~NavWorld() override;

  static NavWorld& Of(const Node& node);
  static NavWorld& Of(Scene& scene) { return scene.Module<NavWorld>(); }

  // The mesh agents walk on; agents already live are placed on it at their
  // node positions. nullptr takes every agent off.
  void SetNavMesh(std::shared_ptr<NavMesh> mesh);
  const std::shared_ptr<NavMesh>& Mesh() const;

  // When set, each step refreshes DebugLines() with the mesh edges and every
  // agent's remaining path.
  bool debugDraw = false;
  const std::vector<NavDebugLine>& DebugLines() const;

  // Advances every agent by dt seconds (LateFrame uses the frame's scaled delta).
  void Step(float dt);
  size_t AgentCount() const;

  // --- engine side ---
  void LateFrame() override;
  void Add(NavMeshAgent& a);  // called by NavMeshAgent::OnEnable
  void Remove(NavMeshAgent& a);
  // Agent requests, see NavMeshAgent.
  bool RequestTarget(NavMeshAgent& a, const Vec3& target);
  void ClearTarget(NavMeshAgent& a);
  bool Warp(NavMeshAgent& a, const Vec3& pos);
  float Remaining(const NavMeshAgent& a) const;
  bool OnMesh(const NavMeshAgent& a) const;
  Vec3 AgentVelocity(const NavMeshAgent& a) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace eng
