// Recast bake of a NavMesh from world triangles.
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>
#include <thread>

#include "engine/core/Log.h"
#include "engine/nav/NavMeshImpl.h"

namespace eng {
namespace {

// Owns the intermediate Recast objects, so each early return in BakeTile frees what exists so far.
// Recast's free functions accept null, which covers the stages not reached.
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

// Recast reports through a context. Tiles bake on worker threads, so their
// errors are kept and written to the log once the workers are done.
class BakeContext final : public rcContext {
 public:
  BakeContext() : rcContext(true) {}
  std::vector<std::string> errors;

 protected:
  // Keeps errors only. Each worker has its own context, so the list needs no lock.
  void doLog(const rcLogCategory category, const char* msg, const int len) override {
    if (category == RC_LOG_ERROR) errors.emplace_back(msg, static_cast<size_t>(len));
  }
};

// The constant false lets a check log and leave in one return statement.
bool Fail(const std::string& why) {
  Log::Error("navmesh bake failed: " + why);
  return false;
}

// The bake indexes raw vertex arrays without further tests, so each index must be proven in range
// here. A NaN or infinite vertex would spoil the bounds and with them the grid size.
bool CheckGeometry(const NavGeometry& g) {
  if (g.indices.empty() || g.vertices.empty()) return Fail("no triangles");
  if (g.indices.size() % 3 != 0) return Fail("index count is not a multiple of 3");
  for (uint32_t i : g.indices)
    if (i >= g.vertices.size()) return Fail("index beyond the vertex list");
  for (const Vec3& v : g.vertices)
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) return Fail("non-finite vertex");
  return true;
}

// The lower limits on the cells keep the divisions in Bake away from zero. Zero radius and zero
// climb are accepted; zero height passes the loop and is refused by its own test.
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

// Everything the tiles share: the triangles, their walkable marks and the grid.
struct BakeInput {
  std::vector<float> verts;
  std::vector<int> tris;
  std::vector<unsigned char> areas;
  // Horizontal extent of each triangle, computed once so that each tile can reject distant
  // triangles with four comparisons.
  std::vector<float> triMinX, triMaxX, triMinZ, triMaxZ;
  rcConfig cfg;  // of the whole map; tiles copy and narrow it
  int tilesX = 0, tilesZ = 0;
  float halfCell = 0.0f;
};

// Has three outcomes: data set for a built tile, error set for a failure, and neither for a tile
// with nothing walkable, which is not a failure. The data comes from Detour's allocator and must
// be handed to the mesh or released with dtFree.
struct TileResult {
  unsigned char* data = nullptr;
  int size = 0;
  std::string error;
};

// Cells per tile edge: big enough that the border each tile adds stays small,
// small enough that a map splits over a few worker threads.
constexpr int kTileCells = 128;
constexpr int kMaxWorkers = 4;

// Reads the shared input and writes only to its own result and context, which is what lets several
// threads run it without locks.
void BakeTile(const BakeInput& in, const NavBakeSettings& s, int tx, int tz, TileResult& out, BakeContext& ctx) {
  rcConfig cfg = in.cfg;
  cfg.tileSize = kTileCells;
  // Erosion and region building near a tile's edge need to see what lies beyond it, so the tile is
  // rasterized with a border. With the defaults the radius is 2 cells, the border 5 and the grid
  // 128 + 10 = 138 cells wide, which adds 1.25 units on each side of a 32-unit tile.
  cfg.borderSize = cfg.walkableRadius + 3;
  cfg.width = cfg.tileSize + 2 * cfg.borderSize;
  cfg.height = cfg.tileSize + 2 * cfg.borderSize;
  const float tileWorld = cfg.tileSize * cfg.cs;
  cfg.bmin[0] = in.cfg.bmin[0] + tx * tileWorld;
  cfg.bmin[2] = in.cfg.bmin[2] + tz * tileWorld;
  cfg.bmax[0] = cfg.bmin[0] + tileWorld;
  cfg.bmax[2] = cfg.bmin[2] + tileWorld;
  const float pad = cfg.borderSize * cfg.cs;
  cfg.bmin[0] -= pad;
  cfg.bmin[2] -= pad;
  cfg.bmax[0] += pad;
  cfg.bmax[2] += pad;

  std::vector<int> tris;
  std::vector<unsigned char> areas;
  const int ntrisAll = static_cast<int>(in.areas.size());
  for (int t = 0; t < ntrisAll; ++t) {
    // Touching the padded bounds counts as overlap. Height is not tested, as a tile spans the full
    // height of the map.
    if (in.triMaxX[t] < cfg.bmin[0] || in.triMinX[t] > cfg.bmax[0] || in.triMaxZ[t] < cfg.bmin[2] ||
        in.triMinZ[t] > cfg.bmax[2])
      continue;
    tris.insert(tris.end(), {in.tris[3 * t], in.tris[3 * t + 1], in.tris[3 * t + 2]});
    areas.push_back(in.areas[t]);
  }
  if (tris.empty()) return;
  const int ntris = static_cast<int>(areas.size());
  // The whole vertex array is passed and only the triangle list is narrowed, so the indices need
  // no renumbering.
  const int nverts = static_cast<int>(in.verts.size() / 3);

  RecastParts r;
  r.solid = rcAllocHeightfield();
  if (!r.solid || !rcCreateHeightfield(&ctx, *r.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
    out.error = "heightfield";
    return;
  }
  if (!rcRasterizeTriangles(&ctx, in.verts.data(), nverts, tris.data(), areas.data(), ntris, *r.solid,
                            cfg.walkableClimb)) {
    out.error = "rasterize";
    return;
  }
  // The order matters: this filter can make spans walkable, such as kerbs and steps, and the next
  // two then take away ledges and places without headroom. Run last, it could bring back spans
  // they had removed.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *r.solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *r.solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *r.solid);
  r.chf = rcAllocCompactHeightfield();
  if (!r.chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *r.solid, *r.chf)) {
    out.error = "compact heightfield";
    return;
  }
  // The compact field replaces the solid one, so its memory is released early. The pointer must be
  // cleared, or the destructor would free it again.
  rcFreeHeightField(r.solid);
  r.solid = nullptr;
  // Shrinks the walkable area by the agent's radius, so later searches can treat the agent as a
  // point.
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *r.chf)) {
    out.error = "erode";
    return;
  }
  // Monotone partitioning is several times faster than watershed and makes
  // longer polygons, which suits open arenas with box obstacles.
  if (!rcBuildRegionsMonotone(&ctx, *r.chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) {
    out.error = "regions";
    return;
  }
  r.cset = rcAllocContourSet();
  if (!r.cset || !rcBuildContours(&ctx, *r.chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *r.cset)) {
    out.error = "contours";
    return;
  }
  if (r.cset->nconts == 0) return;
  r.pmesh = rcAllocPolyMesh();
  if (!r.pmesh || !rcBuildPolyMesh(&ctx, *r.cset, cfg.maxVertsPerPoly, *r.pmesh)) {
    out.error = "polygons";
    return;
  }
  r.dmesh = rcAllocPolyMeshDetail();
  if (!r.dmesh ||
      !rcBuildPolyMeshDetail(&ctx, *r.pmesh, *r.chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *r.dmesh)) {
    out.error = "detail mesh";
    return;
  }
  // Detour refuses to build a tile without polygons, so leaving here keeps an empty tile from
  // counting as an error.
  if (r.pmesh->npolys == 0) return;
  // Vertex indices are 16 bits wide and 0xffff marks an unused polygon corner.
  if (r.pmesh->nverts >= 0xffff) {
    out.error = "too many vertices in one tile";
    return;
  }
  // Takes off the half cell by which Bake lowered the grid, 0.05 at a cell height of 0.1. Polygon
  // vertices are stored as cell counts from bmin and move with it, while detail vertices are
  // absolute and are moved one by one.
  r.pmesh->bmin[1] -= in.halfCell;
  r.pmesh->bmax[1] -= in.halfCell;
  for (int i = 0; i < r.dmesh->nverts; ++i) r.dmesh->verts[3 * i + 1] -= in.halfCell;
  // The query filter accepts only polygons with kNavWalkFlag, so one left at 0 would be invisible
  // to searches.
  for (int i = 0; i < r.pmesh->npolys; ++i)
    r.pmesh->flags[i] = r.pmesh->areas[i] == RC_WALKABLE_AREA ? kNavWalkFlag : 0;

  dtNavMeshCreateParams p;
  // Fields not set below, such as the off-mesh connections, must read as empty.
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
  // These three are in world units, unlike the cell counts of the same names in cfg.
  p.walkableHeight = s.agentHeight;
  p.walkableRadius = s.agentRadius;
  p.walkableClimb = s.maxClimb;
  // Detour's tile y is the world's z direction.
  p.tileX = tx;
  p.tileY = tz;
  p.tileLayer = 0;
  rcVcopy(p.bmin, r.pmesh->bmin);
  rcVcopy(p.bmax, r.pmesh->bmax);
  p.cs = cfg.cs;
  p.ch = cfg.ch;
  p.buildBvTree = true;
  if (!dtCreateNavMeshData(&p, &out.data, &out.size)) out.error = "Detour tile data";
}

}  // namespace

// Validates, lays out the grid, marks walkable triangles, bakes tiles in parallel and then
// assembles them into one Detour mesh. Each failure before the return gives nullptr, so callers do
// not see a half-built mesh.
std::shared_ptr<NavMesh> NavMesh::Bake(const NavGeometry& geometry, const NavBakeSettings& s) {
  const auto t0 = std::chrono::steady_clock::now();
  if (!CheckGeometry(geometry) || !CheckSettings(s)) return nullptr;

  BakeInput in;
  in.verts.reserve(geometry.vertices.size() * 3);
  for (const Vec3& v : geometry.vertices) in.verts.insert(in.verts.end(), {v.x, v.y, v.z});
  in.tris.assign(geometry.indices.begin(), geometry.indices.end());
  const int nverts = static_cast<int>(geometry.vertices.size());
  const int ntris = static_cast<int>(in.tris.size() / 3);

  rcConfig& cfg = in.cfg;
  std::memset(&cfg, 0, sizeof(cfg));
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.maxSlope;
  // Rounding goes against the agent: headroom and radius up, climb down. The defaults give 20
  // cells of height and 5 of climb.
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(s.maxClimb / cfg.ch));
  // The small subtraction absorbs float error, so a quotient a hair above 2 gives 2 cells and not
  // 3.
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs - 1e-4f));
  cfg.maxEdgeLen = static_cast<int>(s.maxEdgeLength / cfg.cs);
  cfg.maxSimplificationError = s.maxSimplificationError;
  // Areas are counted in cells: at cell size 0.25, 4 square units become 4 / 0.0625 = 64 cells and
  // 20 become 320.
  cfg.minRegionArea = static_cast<int>(s.minRegionArea / (cfg.cs * cfg.cs));
  cfg.mergeRegionArea = static_cast<int>(s.mergeRegionArea / (cfg.cs * cfg.cs));
  // Detour's own limit on vertices per polygon.
  cfg.maxVertsPerPoly = 6;
  cfg.detailSampleDist = s.detailSampleDistance < 0.9f * cfg.cs ? 0.0f : s.detailSampleDistance;
  cfg.detailSampleMaxError = s.detailSampleMaxError;
  rcCalcBounds(in.verts.data(), nverts, cfg.bmin, cfg.bmax);
  // Recast rounds surface heights up to the next cell. Starting the grid half a
  // cell low puts surfaces on the geometry's own height steps mid-cell, so the
  // rounding is exactly half a cell, taken off again once each tile is built.
  in.halfCell = 0.5f * cfg.ch;
  cfg.bmin[1] -= in.halfCell;
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
  if (cfg.width <= 0 || cfg.height <= 0) return Refused("geometry has no horizontal extent");
  // Rounds up so a partly filled last tile is kept: 300 cells give (300 + 127) / 128 = 3 tiles.
  in.tilesX = (cfg.width + kTileCells - 1) / kTileCells;
  in.tilesZ = (cfg.height + kTileCells - 1) / kTileCells;
  if (in.tilesX * in.tilesZ > 4096) return Refused("map too large for the cell size");

  // Recast only sets the mark on triangles flat enough to walk on, so the others must start at 0,
  // its unwalkable area.
  in.areas.assign(static_cast<size_t>(ntris), 0);
  BakeContext mainCtx;
  rcMarkWalkableTriangles(&mainCtx, cfg.walkableSlopeAngle, in.verts.data(), nverts, in.tris.data(), ntris,
                          in.areas.data());
  in.triMinX.resize(static_cast<size_t>(ntris));
  in.triMaxX.resize(static_cast<size_t>(ntris));
  in.triMinZ.resize(static_cast<size_t>(ntris));
  in.triMaxZ.resize(static_cast<size_t>(ntris));
  for (int t = 0; t < ntris; ++t) {
    const float* a = &in.verts[3 * in.tris[3 * t]];
    const float* b = &in.verts[3 * in.tris[3 * t + 1]];
    const float* c = &in.verts[3 * in.tris[3 * t + 2]];
    in.triMinX[t] = std::min({a[0], b[0], c[0]});
    in.triMaxX[t] = std::max({a[0], b[0], c[0]});
    in.triMinZ[t] = std::min({a[2], b[2], c[2]});
    in.triMaxZ[t] = std::max({a[2], b[2], c[2]});
  }

  const int tileCount = in.tilesX * in.tilesZ;
  // Sized before the threads start, so no element moves while a worker holds a reference to it.
  std::vector<TileResult> results(static_cast<size_t>(tileCount));
  std::vector<BakeContext> contexts(static_cast<size_t>(std::min(kMaxWorkers, tileCount)));
  // Each fetch hands out a different tile index, so no two workers write the same result. Index i
  // maps to column i % tilesX and row i / tilesX.
  std::atomic<int> next{0};
  auto work = [&](BakeContext& ctx) {
    for (int i = next++; i < tileCount; i = next++)
      BakeTile(in, s, i % in.tilesX, i / in.tilesX, results[static_cast<size_t>(i)], ctx);
  };
  // hardware_concurrency may return 0 when the count is unknown.
  const unsigned hw = std::max(1u, std::thread::hardware_concurrency());
  const size_t workers = std::min(contexts.size(), static_cast<size_t>(hw));
  std::vector<std::thread> threads;
  // Starts at 1 because the calling thread works with context 0; with one worker no thread is
  // created.
  for (size_t i = 1; i < workers; ++i) threads.emplace_back(work, std::ref(contexts[i]));
  work(contexts[0]);
  // Results and error lists may be read only after this point.
  for (auto& t : threads) t.join();

  for (auto& ctx : contexts)
    for (auto& e : ctx.errors) Log::Error("navmesh bake: " + e);
  std::string failure;
  int built = 0;
  for (auto& r : results) {
    // One failed tile fails the bake, and the first error in tile order becomes the reason.
    if (!r.error.empty() && failure.empty()) failure = r.error;
    if (r.data) ++built;
  }
  auto freeAll = [&] {
    for (auto& r : results) dtFree(r.data);
  };
  if (!failure.empty()) {
    freeAll();
    return Refused(failure);
  }
  if (built == 0) return Refused("nothing walkable");

  // The constructor is private, so make_shared cannot reach it.
  std::shared_ptr<NavMesh> out(new NavMesh());
  out->settings_ = s;
  dtNavMeshParams np;
  std::memset(&np, 0, sizeof(np));
  // Must be the same origin from which BakeTile placed its tiles, or Detour would look up
  // positions in the wrong tile.
  rcVcopy(np.orig, cfg.bmin);
  np.tileWidth = kTileCells * cfg.cs;
  np.tileHeight = kTileCells * cfg.cs;
  np.maxTiles = tileCount;
  // Tile and polygon numbers share a 32-bit reference with a salt that needs at least 10 bits,
  // which leaves 22. For 9 tiles, tileBits is 4 and each tile may hold 2^18 polygons; at the limit
  // of 4096 tiles it is 12 and 2^10.
  int tileBits = 0;
  while ((1 << tileBits) < tileCount) ++tileBits;
  np.maxPolys = 1 << std::min(22 - tileBits, 20);
  out->impl_->mesh.reset(dtAllocNavMesh());
  if (!out->impl_->mesh || dtStatusFailed(out->impl_->mesh->init(&np))) {
    freeAll();
    return Refused("Detour mesh");
  }
  for (auto& r : results) {
    if (!r.data) continue;
    // With this flag the mesh takes over the data on success. On failure it still belongs to the
    // bake and is freed here, and the mesh goes on without that tile.
    if (dtStatusFailed(out->impl_->mesh->addTile(r.data, r.size, DT_TILE_FREE_DATA, 0, nullptr))) {
      dtFree(r.data);
      Log::Error("navmesh bake: a tile could not be added");
    }
    r.data = nullptr;
  }
  out->impl_->query.reset(dtAllocNavMeshQuery());
  // No freeAll from here on, since the added tiles now belong to the mesh.
  if (!out->impl_->query || dtStatusFailed(out->impl_->query->init(out->impl_->mesh.get(), kNavSearchNodes)))
    return Refused("Detour query");
  out->impl_->filter.setIncludeFlags(kNavWalkFlag);
  out->impl_->filter.setExcludeFlags(0);
  // NavReach derives its search distance from these bounds.
  out->impl_->boundsMin = Vec3(cfg.bmin[0], cfg.bmin[1], cfg.bmin[2]);
  out->impl_->boundsMax = Vec3(cfg.bmax[0], cfg.bmax[1], cfg.bmax[2]);
  out->bakeMs_ = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  return out;
}

}  // namespace eng
