#pragma once
// Static triangle mesh (ground, ramps, walls of a map) in node-local
// coordinates. The triangle data is shared, so many colliders of one
// procedural mesh cost one Bullet tree. Meshes are meant for static geometry:
// under a Body they still answer queries and triggers but never push the body.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/Collider.h"

namespace eng {

// Indexed triangles; indices come in threes, each below vertices.size().
struct MeshData {
  std::vector<Vec3> vertices;
  std::vector<uint32_t> indices;
};

class MeshCollider final : public Collider {
 public:
  MeshCollider() : Collider(Shape::Mesh) {}
  explicit MeshCollider(std::shared_ptr<const MeshData> mesh) : Collider(Shape::Mesh) { SetMesh(std::move(mesh)); }

  // Replaces the triangles. Malformed data (index out of range, count not a
  // multiple of 3, non-finite vertex) is refused with an error log line and the
  // collider keeps no mesh (it leaves the world). Returns whether it was accepted.
  bool SetMesh(std::shared_ptr<const MeshData> mesh);
  bool SetMesh(std::vector<Vec3> vertices, std::vector<uint32_t> indices);
  // The accepted triangles, or nullptr.
  const std::shared_ptr<const MeshData>& Mesh() const { return mesh_; }

 protected:
  ShapeParams Params() const override { return {Vec3(0.0f), mesh_.get()}; }

 private:
  std::shared_ptr<const MeshData> mesh_;
};

}  // namespace eng
