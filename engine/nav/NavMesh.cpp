/*
 * Gathers a map's colliders as triangles, finds or bakes the mesh for a map, and answers position,
 * path and ray queries on it. ForMap looks in the process cache first, then in the disk folder
 * when one is set, and only then bakes. CollectGeometry supplies the triangles by walking the node
 * tree. FindPath, Raycast and NearestPoint rely on NavNearest, which snaps a free point to a
 * polygon of the mesh.
 */
#include "engine/nav/NavMesh.h"

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <map>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/PrivateFiles.h"
#include "engine/nav/NavMeshImpl.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"

namespace eng {
namespace {

// Corners are numbered by bits: 1 = +x, 2 = +y, 4 = +z. Each face lists its
// corners so that (b - a) x (c - a) points out of the box, which is how Recast
// tells floors from walls.
constexpr int kBoxFaces[6][4] = {{2, 6, 7, 3}, {0, 1, 5, 4}, {1, 3, 7, 5}, {0, 4, 6, 2}, {4, 5, 7, 6}, {0, 2, 3, 1}};

// Built on first use, so it does not depend on the order of static initialisation. The map has no
// lock: calls that reach it must not overlap on different threads.
std::map<std::string, std::shared_ptr<NavMesh>>& Cache() {
  static std::map<std::string, std::shared_ptr<NavMesh>> cache;
  return cache;
}

std::string& DiskFolder() {
  static std::string folder;
  return folder;
}

// A map key as a file name: letters, digits, '-' and '_' kept, the rest '_'.
std::string FileNameOf(const std::string& key) {
  // "maps/a b" becomes "maps_a_b.navmesh". Different keys can share a file name; the digest passed
  // to Load then decides whether the file fits. The cast is needed because isalnum is undefined
  // for negative char values.
  std::string name;
  for (char c : key) name += (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_') ? c : '_';
  return (name.empty() ? std::string("map") : name) + ".navmesh";
}

// The walk starts at n itself and goes up to the top of the tree, beyond the root of a collection.
bool UnderBody(const Node& n) {
  for (const Node* p = &n; p; p = p->Parent())
    if (p->GetComponent<Body>()) return true;
  return false;
}

// The mask filters this node's own colliders only; children are visited even when their parent's
// layer is left out. An inactive child, or one with a Body, cuts off its whole subtree.
void CollectNode(const Node& n, LayerMask mask, NavGeometry& out) {
  if (mask.Contains(n.layer)) {
    for (auto& comp : n.Components()) {
      auto* c = dynamic_cast<const Collider*>(comp.get());
      if (!c || !c->Enabled() || c->isTrigger) continue;
      const Mat4& m = n.LocalToWorld();
      // The offset is applied in local space, so the node's rotation and scale act on the centre
      // too.
      const Mat4 atCenter = glm::translate(m, c->center);
      if (auto* box = dynamic_cast<const BoxCollider*>(c)) {
        out.AddBox(atCenter, box->size * 0.5f);
      } else if (auto* sphere = dynamic_cast<const SphereCollider*>(c)) {
        const Vec3 s = glm::abs(n.LossyScale());
        const float r = sphere->radius * std::max({s.x, s.y, s.z});
        // The scale is already in r, so the matrix is rebuilt from position and rotation alone;
        // otherwise it would count twice. Radius 0.5 under scale (2, 1, 3) gives r = 1.5, a box 3
        // units wide.
        const Mat4 unscaled = glm::translate(Mat4(1.0f), Vec3(atCenter[3])) * glm::mat4_cast(n.Rotation());
        out.AddBox(unscaled, Vec3(r));
      } else if (auto* cap = dynamic_cast<const CapsuleCollider*>(c)) {
        const Vec3 s = glm::abs(n.LossyScale());
        const float r = cap->radius * std::max(s.x, s.z);
        // A capsule is never shorter than its two end caps: r = 0.8 with a scaled height of 1
        // gives h = 1.6.
        const float h = std::max(cap->height * s.y, 2.0f * r);
        const Mat4 unscaled = glm::translate(Mat4(1.0f), Vec3(atCenter[3])) * glm::mat4_cast(n.Rotation());
        out.AddBox(unscaled, Vec3(r, h * 0.5f, r));
      } else if (auto* mesh = dynamic_cast<const MeshCollider*>(c)) {
        if (mesh->Mesh()) out.AddTriangles(m, mesh->Mesh()->vertices, mesh->Mesh()->indices);
      }
    }
  }
  for (size_t i = 0; i < n.ChildCount(); ++i) {
    const Node* ch = n.Child(i);
    if (ch->ActiveSelf() && !ch->GetComponent<Body>()) CollectNode(*ch, mask, out);
  }
}

}  // namespace

// ref and out may be null and are left alone on failure. The distance limits the half-width of the
// box, not a radius, so a point found towards a corner can lie farther away than maxDistance.
bool NavNearest(const NavMesh::Impl& m, const Vec3& p, float maxDistance, dtPolyRef* ref, Vec3* out) {
  if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return false;
  const float reach = std::max(maxDistance, 0.01f);
  // Small boxes come first, so a close polygon is found without searching a wide area. With a
  // maxDistance of 10 the half-widths are 1, 4 and 10; the cap at reach makes the last round exact
  // and ends the loop.
  for (float h = std::min(1.0f, reach);; h = std::min(h * 4.0f, reach)) {
    // The vertical half-extent is at least 2, so a small horizontal reach still finds a floor
    // somewhat above or below the point.
    const float ext[3] = {h, std::max(h, 2.0f), h};
    dtPolyRef r = 0;
    float nearest[3];
    m.query->findNearestPoly(&p.x, ext, &m.filter, &r, nearest);
    if (r) {
      if (ref) *ref = r;
      if (out) *out = Vec3(nearest[0], nearest[1], nearest[2]);
      return true;
    }
    if (h >= reach) return false;
  }
}

// The diagonal of the bounds: from a point inside them, a box this wide covers the mesh. The extra
// unit keeps the reach positive for empty bounds.
float NavReach(const NavMesh::Impl& m) { return glm::length(m.boundsMax - m.boundsMin) + 1.0f; }

// --- geometry ---

void NavGeometry::AddBox(const Mat4& transform, const Vec3& half) {
  // Taken before the corners are appended, since the new indices must count from the vertices
  // already there.
  const uint32_t base = static_cast<uint32_t>(vertices.size());
  for (int i = 0; i < 8; ++i) {
    // Corner 5 is binary 101, so it lies at +x, -y, +z.
    const Vec3 local((i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y, (i & 4) ? half.z : -half.z);
    vertices.push_back(Vec3(transform * Vec4(local, 1.0f)));
  }
  // A negative determinant, such as a scale of -1 on one axis, turns the winding inside out and
  // floors would face down. Swapping the last two corners of each triangle turns them back.
  const bool mirrored = glm::determinant(glm::mat3(transform)) < 0;
  for (const auto& f : kBoxFaces) {
    const uint32_t q[4] = {base + f[0], base + f[1], base + f[2], base + f[3]};
    if (mirrored)
      indices.insert(indices.end(), {q[0], q[2], q[1], q[0], q[3], q[2]});
    else
      indices.insert(indices.end(), {q[0], q[1], q[2], q[0], q[2], q[3]});
  }
}

void NavGeometry::AddTriangles(const Mat4& transform, const std::vector<Vec3>& verts,
                               const std::vector<uint32_t>& idx) {
  const uint32_t base = static_cast<uint32_t>(vertices.size());
  for (const Vec3& v : verts) vertices.push_back(Vec3(transform * Vec4(v, 1.0f)));
  const bool mirrored = glm::determinant(glm::mat3(transform)) < 0;
  // An incomplete triple at the end is ignored: 7 indices give 2 triangles.
  for (size_t i = 0; i + 2 < idx.size(); i += 3) {
    // Checked before base is added; afterwards a bad index could point at vertices of another
    // collider.
    if (idx[i] >= verts.size() || idx[i + 1] >= verts.size() || idx[i + 2] >= verts.size()) {
      Log::Error("navmesh geometry: triangle index beyond its vertex list, skipped");
      continue;
    }
    if (mirrored)
      indices.insert(indices.end(), {base + idx[i], base + idx[i + 2], base + idx[i + 1]});
    else
      indices.insert(indices.end(), {base + idx[i], base + idx[i + 1], base + idx[i + 2]});
  }
}

NavGeometry NavMesh::CollectGeometry(const Node& root, LayerMask mask) {
  NavGeometry g;
  // A root that is part of a Body, or below one, yields empty geometry.
  if (!UnderBody(root)) CollectNode(root, mask, g);
  return g;
}

// --- cache ---

std::shared_ptr<NavMesh> NavMesh::ForMap(const std::string& key, const std::function<NavGeometry()>& geometry,
                                         const NavBakeSettings& settings) {
  auto& cache = Cache();
  // The key alone decides a hit: other settings or changed geometry under the same key still
  // return the first mesh until ForgetCached is called.
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  const NavGeometry g = geometry ? geometry() : NavGeometry{};
  const std::string& folder = DiskFolder();
  const std::string path = folder.empty() ? std::string() : (std::filesystem::path(folder) / FileNameOf(key)).string();
  // The digest serves only the disk copy, so its cost is skipped when no folder is set.
  const uint64_t digest = folder.empty() ? 0 : Digest(g, settings);
  if (!path.empty()) {
    const auto t0 = std::chrono::steady_clock::now();
    if (auto kept = Load(path, digest, settings)) {
      Log::Info("navmesh for map \"" + key + "\": " + std::to_string(kept->PolygonCount()) + " polygons read in " +
                std::to_string(static_cast<int>(
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count())) +
                " ms");
      cache[key] = kept;
      return kept;
    }
  }
  auto mesh = Bake(g, settings);
  // A failure is not cached, so the next request for the key collects and bakes again.
  if (!mesh) {
    Log::Error("no navmesh for map \"" + key + "\"");
    return nullptr;
  }
  Log::Info("navmesh for map \"" + key + "\": " + std::to_string(mesh->PolygonCount()) + " polygons in " +
            std::to_string(static_cast<int>(mesh->BakeMilliseconds())) + " ms");
  if (!path.empty()) {
    std::string why;
    // Failing to create the folder costs only the disk copy; the mesh is still cached and
    // returned.
    if (privatefiles::MakeFolder(folder, why))
      mesh->Save(path, digest);
    else
      Log::Error("navmesh: cannot keep a copy in " + folder + " (" + why + ")");
  }
  cache[key] = mesh;
  return mesh;
}

std::shared_ptr<NavMesh> NavMesh::ForMap(const std::string& key, const Node& root, const NavBakeSettings& settings,
                                         LayerMask mask) {
  // Capturing root by reference works because the function is called, if at all, before ForMap
  // returns.
  return ForMap(
      key, [&] { return CollectGeometry(root, mask); }, settings);
}

bool NavMesh::IsCached(const std::string& key) { return Cache().count(key) > 0; }

// Holders of the shared pointer keep their mesh. The file on disk stays as well, so the next
// ForMap may read it back instead of baking.
void NavMesh::ForgetCached(const std::string& key) { Cache().erase(key); }

void NavMesh::SetDiskCache(const std::string& folder) { DiskFolder() = folder; }

// --- mesh ---

NavMesh::NavMesh() : impl_(std::make_unique<Impl>()) {}

// Defined here because unique_ptr needs the complete Impl to delete it, and the header only
// declares that type.
NavMesh::~NavMesh() = default;

int NavMesh::PolygonCount() const {
  int count = 0;
  const dtNavMesh* m = impl_->mesh.get();
  // getMaxTiles counts slots, not tiles in use; an empty slot has no header.
  for (int i = 0; i < m->getMaxTiles(); ++i)
    if (const dtMeshTile* t = m->getTile(i); t && t->header) count += t->header->polyCount;
  return count;
}

bool NavMesh::SamplePosition(const Vec3& p, const Vec3& half, Vec3* out) const {
  dtPolyRef r = 0;
  float nearest[3];
  // Negative half-extents are accepted by their size. Unlike NearestPoint, this makes one search
  // and does not widen the box.
  const Vec3 ext = glm::abs(half);
  impl_->query->findNearestPoly(&p.x, &ext.x, &impl_->filter, &r, nearest);
  if (!r) return false;
  if (out) *out = Vec3(nearest[0], nearest[1], nearest[2]);
  return true;
}

bool NavMesh::NearestPoint(const Vec3& p, float maxDistance, Vec3* out) const {
  return NavNearest(*impl_, p, maxDistance, nullptr, out);
}

bool NavMesh::FindPath(const Vec3& from, const Vec3& to, std::vector<Vec3>& corners, bool* partial) const {
  corners.clear();
  if (partial) *partial = false;
  dtPolyRef startRef = 0, endRef = 0;
  Vec3 start, end;
  // The start must have mesh close by, but the goal is searched for over the extent of the mesh,
  // so a far-off goal becomes the nearest point found.
  if (!NavNearest(*impl_, from, 4.0f, &startRef, &start) || !NavNearest(*impl_, to, NavReach(*impl_), &endRef, &end))
    return false;
  std::vector<dtPolyRef> polys(kNavMaxPathPolys);
  int n = 0;
  const dtStatus st =
      impl_->query->findPath(startRef, endRef, &start.x, &end.x, &impl_->filter, polys.data(), &n, kNavMaxPathPolys);
  if (dtStatusFailed(st) || n == 0) return false;
  // The last polygon is compared as well as the status bit, so a path that stops short of the goal
  // polygon counts as partial. The distance test below uses x and z only: a goal hovering above
  // the floor is not partial for its height.
  bool part = dtStatusDetail(st, DT_PARTIAL_RESULT) || polys[static_cast<size_t>(n - 1)] != endRef;
  // The goal differs from the requested point when it was off the mesh too.
  if (glm::length(Vec2(end.x - to.x, end.z - to.z)) > 0.01f) part = true;
  // The search stopped in another polygon, so the end moves to the point of that polygon closest
  // to the goal.
  if (polys[static_cast<size_t>(n - 1)] != endRef) {
    Vec3 closest;
    if (dtStatusSucceed(
            impl_->query->closestPointOnPoly(polys[static_cast<size_t>(n - 1)], &end.x, &closest.x, nullptr)))
      end = closest;
  }
  constexpr int kMaxCorners = 256;
  std::vector<float> straight(kMaxCorners * 3);
  int ns = 0;
  // Pulls the polygon corridor tight into corner points, three floats each; ns says how many were
  // written, at most kMaxCorners.
  impl_->query->findStraightPath(&start.x, &end.x, polys.data(), n, straight.data(), nullptr, nullptr, &ns,
                                 kMaxCorners);
  for (int i = 0; i < ns; ++i) corners.emplace_back(straight[3 * i], straight[3 * i + 1], straight[3 * i + 2]);
  if (partial) *partial = part;
  return !corners.empty();
}

// A single corner gives 0, so test for a negative value to detect a missing path. Corners (0,0,0),
// (3,0,0), (3,0,4) give 7.
float NavMesh::PathLength(const std::vector<Vec3>& corners) {
  if (corners.empty()) return -1.0f;
  float len = 0.0f;
  for (size_t i = 1; i < corners.size(); ++i) len += glm::length(corners[i] - corners[i - 1]);
  return len;
}

bool NavMesh::Raycast(const Vec3& from, const Vec3& to, Vec3* hitPoint) const {
  dtPolyRef startRef = 0;
  Vec3 start;
  if (!NavNearest(*impl_, from, 4.0f, &startRef, &start)) return false;
  float t = 0.0f;
  float normal[3];
  dtPolyRef polys[256];
  int n = 0;
  impl_->query->raycast(startRef, &start.x, &to.x, &impl_->filter, &t, normal, polys, &n, 256);
  // Detour reports t as a fraction of the way, and as FLT_MAX when no wall was hit. With t = 0.25
  // on an 8-unit line the hit lies 2 units from start; its height is interpolated along the line,
  // not read from the surface.
  if (t > 1.0f) return false;
  if (hitPoint) *hitPoint = start + (to - start) * t;
  return true;
}

void NavMesh::AppendDebugLines(std::vector<NavDebugLine>& out, Color color) const {
  // The edges are gathered on the first call and reused with the colour of each later call. Code
  // that changes the tiles must empty impl_->edges, or the old outline is drawn.
  if (impl_->edges.empty()) {
    const dtNavMesh* m = impl_->mesh.get();
    for (int i = 0; i < m->getMaxTiles(); ++i) {
      const dtMeshTile* t = m->getTile(i);
      if (!t || !t->header) continue;
      for (int p = 0; p < t->header->polyCount; ++p) {
        const dtPoly& poly = t->polys[p];
        // Off-mesh connections are links between two points, not surface polygons with an outline.
        if (poly.getType() == DT_POLYTYPE_OFFMESH_CONNECTION) continue;
        for (int v = 0; v < poly.vertCount; ++v) {
          const float* a = &t->verts[poly.verts[v] * 3];
          // The remainder closes the outline: in a quad, v = 3 joins vertex 3 to vertex 0.
          const float* b = &t->verts[poly.verts[(v + 1) % poly.vertCount] * 3];
          impl_->edges.push_back({Vec3(a[0], a[1], a[2]), Vec3(b[0], b[1], b[2]), {}});
        }
      }
    }
  }
  for (const NavDebugLine& e : impl_->edges) out.push_back({e.a, e.b, color});
}

}  // namespace eng
