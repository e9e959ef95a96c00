#pragma once
// Triangle meshes kept on the CPU. A renderer uploads a mesh on first use and
// again whenever its version changes, so meshes can be built and edited in
// headless runs and tests.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

// Axis-aligned box by centre and half sizes, in the space of its owner.
struct Bounds {
  Vec3 center{0.0f};
  Vec3 extents{0.0f};
  Vec3 Min() const { return center - extents; }
  Vec3 Max() const { return center + extents; }
  // The box that holds this one after `m` (world bounds of a local box).
  Bounds Transformed(const Mat4& m) const;
};

struct MeshVertex {
  Vec3 position{0.0f};
  Vec3 normal{0.0f, 1.0f, 0.0f};  // unit length
  Vec2 uv{0.0f};                  // (0,0) bottom left of the texture
  Color color;                    // multiplied with the material colour
};

class Mesh {
 public:
  Mesh();
  std::string name;  // for log lines and tools
  std::vector<MeshVertex> vertices;
  // Three indices per triangle. Seen from the front, cross(b - a, c - a)
  // points out of the surface (clockwise on screen in this left-handed world).
  std::vector<uint32_t> indices;

  // Call after editing vertices or indices: refreshes the bounds and bumps the version.
  void Touch();
  size_t TriangleCount() const { return indices.size() / 3; }
  const Bounds& LocalBounds() const { return bounds_; }
  uint32_t Version() const { return version_; }
  // Unique for the life of the process (GPU caches key on it).
  uint64_t Id() const { return id_; }
  // Replaces every normal by its face normal (needs unshared vertices for a faceted look).
  void RecalculateNormals();

 private:
  Bounds bounds_;
  uint32_t version_ = 1;
  uint64_t id_;
};

using MeshPtr = std::shared_ptr<Mesh>;

// --- procedural primitives, low poly, with normals and UVs; sizes in world
// units, centred on the origin ---
MeshPtr CreateBoxMesh(Vec3 size = Vec3(1.0f));
MeshPtr CreateSphereMesh(float radius = 0.5f, int segments = 16, int rings = 10);
// Along y: total height includes both caps.
MeshPtr CreateCapsuleMesh(float radius = 0.5f, float height = 2.0f, int segments = 16, int capRings = 4);
MeshPtr CreateCylinderMesh(float radius = 0.5f, float height = 2.0f, int segments = 16);
// Base at y = -height/2, tip at +height/2.
MeshPtr CreateConeMesh(float radius = 0.5f, float height = 1.0f, int segments = 16);
// Lies in the xz plane facing +y; `cells` subdivisions per side.
MeshPtr CreatePlaneMesh(Vec2 size = Vec2(10.0f), int cells = 1);
// Lies in the xy plane facing -z (towards a camera that looks along +z).
MeshPtr CreateQuadMesh(Vec2 size = Vec2(1.0f));

}  // namespace eng
