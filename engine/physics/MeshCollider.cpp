/*
 * Validates triangle data before a collider may hold it, so that mesh_ is either null or passed
 * every check. Both SetMesh forms end in the same test.
 */
#include "engine/physics/MeshCollider.h"

#include <cmath>

#include "engine/core/Log.h"

namespace eng {
namespace {

bool Check(const MeshData& m, std::string& why) {
  if (m.indices.empty()) {
    why = "no triangles";
    return false;
  }
  if (m.indices.size() % 3 != 0) {
    why = "index count " + std::to_string(m.indices.size()) + " is not a multiple of 3";
    return false;
  }
  // Indices count from 0: with 4 vertices, 3 is the last one accepted.
  for (uint32_t i : m.indices)
    if (i >= m.vertices.size()) {
      why = "index " + std::to_string(i) + " beyond " + std::to_string(m.vertices.size()) + " vertices";
      return false;
    }
  for (const Vec3& v : m.vertices)
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) {
      why = "non-finite vertex";
      return false;
    }
  return true;
}

}  // namespace

bool MeshCollider::SetMesh(std::shared_ptr<const MeshData> mesh) {
  // This text stays for a null pointer; otherwise Check overwrites it on failure.
  std::string why = "no mesh";
  if (!mesh || !Check(*mesh, why)) {
    Log::Error("mesh collider refused its triangles: " + why);
    // The previous mesh is dropped too, not kept as a fallback.
    mesh_.reset();
    return false;
  }
  mesh_ = std::move(mesh);
  return true;
}

bool MeshCollider::SetMesh(std::vector<Vec3> vertices, std::vector<uint32_t> indices) {
  auto m = std::make_shared<MeshData>();
  m->vertices = std::move(vertices);
  m->indices = std::move(indices);
  return SetMesh(std::shared_ptr<const MeshData>(std::move(m)));
}

}  // namespace eng
