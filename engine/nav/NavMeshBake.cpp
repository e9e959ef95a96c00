// Recast bake of a NavMesh from world triangles.
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <chrono>
#include <cmath>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/nav/NavMeshImpl.h"

namespace eng {
namespace {

struct RecastParts {
  rcHeightfield* solid = nullptr;
  rcCompactHeightfield* chf = nullptr;
  rcContourSet* cset = nullptr;
  rcPolyMesh* pmesh = nullptr;
  rcPolyMeshDetail* dmesh = nullptr;
  ~RecastParts() {
    rcFreeHeightField(solid);
    rcFreeCompactHeightfield(chf);
    rcFreeContourSet(cset);
    rcFreePolyMesh(pmesh);
    rcFreePolyMeshDetail(dmesh);
  }
};

// Recast reports through a context; errors go to the engine log.
class BakeContext final : public rcContext {
 public:
  BakeContext() : rcContext(true) {}

 protected:
  void doLog(const rcLogCategory category, const char* msg, const int len) override {
    if (category == RC_LOG_ERROR) Log::Error("navmesh bake: " + std::string(msg, static_cast<size_t>(len)));
  }
};

bool Fail(const std::string& why) {
  Log::Error("navmesh bake failed: " + why);
  return false;
}

bool CheckGeometry(const NavGeometry& g) {
  if (g.indices.empty() || g.vertices.empty()) return Fail("no triangles");
  if (g.indices.size() % 3 != 0) return Fail("index count is not a multiple of 3");
  for (uint32_t i : g.indices)
    if (i >= g.vertices.size()) return Fail("index beyond the vertex list");
  for (const Vec3& v : g.vertices)
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) return Fail("non-finite vertex");
  return true;
}

bool CheckSettings(const NavBakeSettings& s) {
  const float values[] = {s.agentRadius, s.agentHeight, s.maxClimb, s.cellSize, s.cellHeight};
  for (float v : values)
    if (!std::isfinite(v) || v < 0) return Fail("negative or non-finite setting");
  if (s.cellSize < 0.05f || s.cellHeight < 0.02f) return Fail("cell size too small");
  if (s.agentHeight <= 0) return Fail("agent height must be positive");
  return true;
}

std::shared_ptr<NavMesh> Refused(const std::string& why) {
  Fail(why);
  return nullptr;
}

}  // namespace

std::shared_ptr<NavMesh> NavMesh::Bake(const NavGeometry& geometry, const NavBakeSettings& s) {
  const auto t0 = std::chrono::steady_clock::now();
  if (!CheckGeometry(geometry) || !CheckSettings(s)) return nullptr;

  std::vector<float> verts;
  verts.reserve(geometry.vertices.size() * 3);
  for (const Vec3& v : geometry.vertices) verts.insert(verts.end(), {v.x, v.y, v.z});
  std::vector<int> tris(geometry.indices.begin(), geometry.indices.end());
  const int nverts = static_cast<int>(geometry.vertices.size());
  const int ntris = static_cast<int>(tris.size() / 3);

  rcConfig cfg;
  std::memset(&cfg, 0, sizeof(cfg));
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.maxSlope;
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(s.maxClimb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs - 1e-4f));
  cfg.maxEdgeLen = static_cast<int>(s.maxEdgeLength / cfg.cs);
  cfg.maxSimplificationError = s.maxSimplificationError;
  cfg.minRegionArea = static_cast<int>(s.minRegionArea / (cfg.cs * cfg.cs));
  cfg.mergeRegionArea = static_cast<int>(s.mergeRegionArea / (cfg.cs * cfg.cs));
  cfg.maxVertsPerPoly = 6;
  cfg.detailSampleDist = s.detailSampleDistance < 0.9f * cfg.cs ? 0.0f : s.detailSampleDistance;
  cfg.detailSampleMaxError = s.detailSampleMaxError;
  rcCalcBounds(verts.data(), nverts, cfg.bmin, cfg.bmax);
  // Recast rounds surface heights up to the next cell. Starting the grid half a
  // cell low puts surfaces on the geometry's own height steps mid-cell, so the
  // rounding is exactly half a cell, taken off again once the mesh is built.
  const float halfCell = 0.5f * cfg.ch;
  cfg.bmin[1] -= halfCell;
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
  if (cfg.width <= 0 || cfg.height <= 0) return Refused("geometry has no horizontal extent");
  if (static_cast<long>(cfg.width) * cfg.height > 16L * 1024 * 1024)
    return Refused("map too large for the cell size");

  BakeContext ctx;
  RecastParts r;
  r.solid = rcAllocHeightfield();
  if (!r.solid || !rcCreateHeightfield(&ctx, *r.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
    return Refused("heightfield");
  std::vector<unsigned char> areas(static_cast<size_t>(ntris), 0);
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts.data(), nverts, tris.data(), ntris, areas.data());
  if (!rcRasterizeTriangles(&ctx, verts.data(), nverts, tris.data(), areas.data(), ntris, *r.solid,
                            cfg.walkableClimb))
    return Refused("rasterize");
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *r.solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *r.solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *r.solid);

  r.chf = rcAllocCompactHeightfield();
  if (!r.chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *r.solid, *r.chf))
    return Refused("compact heightfield");
  rcFreeHeightField(r.solid);
  r.solid = nullptr;
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *r.chf)) return Refused("erode");
  // Monotone partitioning is several times faster than watershed and makes
  // longer polygons, which suits open arenas with box obstacles.
  if (!rcBuildRegionsMonotone(&ctx, *r.chf, 0, cfg.minRegionArea, cfg.mergeRegionArea))
    return Refused("regions");
  r.cset = rcAllocContourSet();
  if (!r.cset || !rcBuildContours(&ctx, *r.chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *r.cset))
    return Refused("contours");
  if (r.cset->nconts == 0) return Refused("nothing walkable");
  r.pmesh = rcAllocPolyMesh();
  if (!r.pmesh || !rcBuildPolyMesh(&ctx, *r.cset, cfg.maxVertsPerPoly, *r.pmesh)) return Refused("polygons");
  r.dmesh = rcAllocPolyMeshDetail();
  if (!r.dmesh ||
      !rcBuildPolyMeshDetail(&ctx, *r.pmesh, *r.chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *r.dmesh))
    return Refused("detail mesh");
  if (r.pmesh->npolys == 0) return Refused("nothing walkable");
  if (r.pmesh->nverts >= 0xffff) return Refused("too many vertices for one tile");
  r.pmesh->bmin[1] -= halfCell;
  r.pmesh->bmax[1] -= halfCell;
  for (int i = 0; i < r.dmesh->nverts; ++i) r.dmesh->verts[3 * i + 1] -= halfCell;
  for (int i = 0; i < r.pmesh->npolys; ++i)
    r.pmesh->flags[i] = r.pmesh->areas[i] == RC_WALKABLE_AREA ? kNavWalkFlag : 0;

  dtNavMeshCreateParams p;
  std::memset(&p, 0, sizeof(p));
  p.verts = r.pmesh->verts;
  p.vertCount = r.pmesh->nverts;
  p.polys = r.pmesh->polys;
  p.polyAreas = r.pmesh->areas;
  p.polyFlags = r.pmesh->flags;
  p.polyCount = r.pmesh->npolys;
  p.nvp = r.pmesh->nvp;
  p.detailMeshes = r.dmesh->meshes;
  p.detailVerts = r.dmesh->verts;
  p.detailVertsCount = r.dmesh->nverts;
  p.detailTris = r.dmesh->tris;
  p.detailTriCount = r.dmesh->ntris;
  p.walkableHeight = s.agentHeight;
  p.walkableRadius = s.agentRadius;
  p.walkableClimb = s.maxClimb;
  rcVcopy(p.bmin, r.pmesh->bmin);
  rcVcopy(p.bmax, r.pmesh->bmax);
  p.cs = cfg.cs;
  p.ch = cfg.ch;
  p.buildBvTree = true;
  unsigned char* data = nullptr;
  int size = 0;
  if (!dtCreateNavMeshData(&p, &data, &size)) return Refused("Detour data");

  std::shared_ptr<NavMesh> out(new NavMesh());
  out->settings_ = s;
  out->impl_->mesh.reset(dtAllocNavMesh());
  if (!out->impl_->mesh || dtStatusFailed(out->impl_->mesh->init(data, size, DT_TILE_FREE_DATA))) {
    dtFree(data);
    return Refused("Detour mesh");
  }
  out->impl_->query.reset(dtAllocNavMeshQuery());
  if (!out->impl_->query || dtStatusFailed(out->impl_->query->init(out->impl_->mesh.get(), kNavSearchNodes)))
    return Refused("Detour query");
  out->impl_->filter.setIncludeFlags(kNavWalkFlag);
  out->impl_->filter.setExcludeFlags(0);
  out->impl_->boundsMin = Vec3(r.pmesh->bmin[0], r.pmesh->bmin[1], r.pmesh->bmin[2]);
  out->impl_->boundsMax = Vec3(r.pmesh->bmax[0], r.pmesh->bmax[1], r.pmesh->bmax[2]);
  out->bakeMs_ = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  return out;
}

}  // namespace eng
