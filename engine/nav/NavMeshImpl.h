#pragma once
// Private to engine/nav: the Detour objects behind NavMesh.
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <memory>

#include "engine/nav/NavMesh.h"

namespace eng {

struct DetourDeleter {
  void operator()(dtNavMesh* m) const { dtFreeNavMesh(m); }
  void operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }
};

struct NavMesh::Impl {
  std::unique_ptr<dtNavMesh, DetourDeleter> mesh;
  std::unique_ptr<dtNavMeshQuery, DetourDeleter> query;
  dtQueryFilter filter;
  Vec3 boundsMin{0.0f}, boundsMax{0.0f};
  std::vector<NavDebugLine> edges;  // made on first request
};

// Nearest polygon to p, searching boxes that grow up to maxDistance.
bool NavNearest(const NavMesh::Impl& m, const Vec3& p, float maxDistance, dtPolyRef* ref, Vec3* out);
// A distance that covers the whole mesh from anywhere on it.
float NavReach(const NavMesh::Impl& m);

// Polygon flag every walkable polygon carries.
constexpr unsigned short kNavWalkFlag = 1;
// Nodes of the searches NavMesh runs itself (agents' own crowd uses fewer).
constexpr int kNavSearchNodes = 4096;
constexpr int kNavMaxPathPolys = 1024;

}  // namespace eng
