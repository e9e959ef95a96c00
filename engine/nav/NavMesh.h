#pragma once
// NavMesh: the walkable surface of a map, baked with Recast from the map's
// static geometry and searched with Detour. Baking is the expensive part, so
// ForMap keeps one mesh per map key for the whole process.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/core/Math.h"

namespace eng {

class Node;

// Bake settings in world units; the defaults suit the game's characters.
struct NavBakeSettings {
  float agentRadius = 0.5f;  // clearance kept from walls
  float agentHeight = 2.0f;  // headroom needed
  float maxClimb = 0.5f;     // highest step walked up
  float maxSlope = 45.0f;    // degrees
  float cellSize = 0.25f;    // horizontal voxel size: resolves 1-unit gaps between obstacles
  float cellHeight = 0.1f;   // vertical voxel size
  float maxEdgeLength = 12.0f;
  float maxSimplificationError = 1.3f;
  float minRegionArea = 4.0f;         // square world units; smaller islands are dropped
  float mergeRegionArea = 20.0f;      // square world units
  float detailSampleDistance = 3.0f;  // world units; 0 disables height detail
  float detailSampleMaxError = 0.2f;  // world units
};

// Triangle soup in world coordinates.
struct NavGeometry {
  std::vector<Vec3> vertices;
  std::vector<uint32_t> indices;  // in threes
  // Appends a box (world transform of its centre, half-extents).
  void AddBox(const Mat4& transform, const Vec3& halfExtents);
  // Appends triangles transformed by the given matrix.
  void AddTriangles(const Mat4& transform, const std::vector<Vec3>& vertices, const std::vector<uint32_t>& indices);
  size_t TriangleCount() const { return indices.size() / 3; }
};

// A line segment of the debug drawing (world coordinates).
struct NavDebugLine {
  Vec3 a{0.0f}, b{0.0f};
  Color color;
};

class NavMesh {
 public:
  ~NavMesh();
  NavMesh(const NavMesh&) = delete;
  NavMesh& operator=(const NavMesh&) = delete;

  // Bakes a mesh; nullptr (with an error log line) when the geometry is empty,
  // malformed or has nothing walkable.
  static std::shared_ptr<NavMesh> Bake(const NavGeometry& geometry, const NavBakeSettings& settings = {});
  // The static, non-trigger colliders of root and of the nodes below it that
  // are active in themselves and in their parents below root (root's own flag
  // is not looked at, so a map can be baked before it is shown), on layers in
  // the mask, whose component is enabled: boxes and meshes as they are, spheres and capsules as their
  // bounding boxes. Colliders under a Body (characters) are left out.
  static NavGeometry CollectGeometry(const Node& root, LayerMask mask = LayerMask::All());
  // The mesh of a map, baked on the first request for the key and kept for the
  // process; later requests with the same key return it without looking at root.
  static std::shared_ptr<NavMesh> ForMap(const std::string& key, const Node& root, const NavBakeSettings& settings = {},
                                         LayerMask mask = LayerMask::All());
  // Same, with the geometry made by the caller on a cache miss.
  static std::shared_ptr<NavMesh> ForMap(const std::string& key, const std::function<NavGeometry()>& geometry,
                                         const NavBakeSettings& settings = {});
  static bool IsCached(const std::string& key);
  static void ForgetCached(const std::string& key);
  // A folder where ForMap also keeps its meshes between runs, one file per
  // map key, each checked against a digest of the geometry and settings it
  // was baked from (a changed map is baked again; a damaged file is logged
  // and baked again). Empty (the default): kept for the process only.
  static void SetDiskCache(const std::string& folder);

  // A digest of what a bake depends on.
  static uint64_t Digest(const NavGeometry& geometry, const NavBakeSettings& settings);
  // Writes the baked tiles with the digest; false (with a log line) on failure.
  bool Save(const std::string& path, uint64_t digest) const;
  // The mesh in the file when it was baked from data with this digest;
  // nullptr when it is missing, for other data or damaged (logged).
  static std::shared_ptr<NavMesh> Load(const std::string& path, uint64_t digest, const NavBakeSettings& settings);

  const NavBakeSettings& Settings() const { return settings_; }
  // Milliseconds the bake took.
  double BakeMilliseconds() const { return bakeMs_; }
  int PolygonCount() const;

  // Nearest point on the mesh within the search box (half-extents) around p.
  bool SamplePosition(const Vec3& p, const Vec3& searchHalfExtents, Vec3* out) const;
  // Nearest point on the mesh, searching ever wider boxes up to maxDistance.
  bool NearestPoint(const Vec3& p, float maxDistance, Vec3* out) const;
  // Corner points of the shortest path from -> to (both ends included). When
  // `to` cannot be reached the path ends at the nearest reachable point and
  // partial is set. False when either end has no mesh nearby.
  bool FindPath(const Vec3& from, const Vec3& to, std::vector<Vec3>& corners, bool* partial = nullptr) const;
  // Length of the corner path, or a negative number when there is none.
  static float PathLength(const std::vector<Vec3>& corners);
  // Walks the surface from -> to in a straight line; true when an edge of the
  // mesh blocks it, with the blocking point in hitPoint.
  bool Raycast(const Vec3& from, const Vec3& to, Vec3* hitPoint = nullptr) const;

  // Appends the polygon edges of the mesh (no GL here; a renderer draws them).
  void AppendDebugLines(std::vector<NavDebugLine>& out, Color color = {0.2f, 0.8f, 1.0f, 1.0f}) const;

  // --- engine side (NavWorld) ---
  struct Impl;
  Impl& Internals() const { return *impl_; }

 private:
  NavMesh();
  std::unique_ptr<Impl> impl_;
  NavBakeSettings settings_;
  double bakeMs_ = 0.0;
};

}  // namespace eng
