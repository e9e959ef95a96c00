/*
 * Keeps the box and version that depend on a mesh's vertices in step with them. Touch recomputes
 * both, and RecalculateNormals ends by calling it, so an edit that finishes with either is visible
 * through the version.
 */
#include "engine/render/Mesh.h"

#include <atomic>
#include <cmath>
#include <limits>

namespace eng {

namespace {
std::atomic<uint64_t> gNextMeshId{1};
}

Bounds Bounds::Transformed(const Mat4& m) const {
  const Vec3 c = Vec3(m * Vec4(center, 1.0f));
  // Absolute matrix entries give the enclosing box without visiting eight corners: half sizes (1,
  // 1, 1) turned 45 degrees about y reach 0.707 + 0.707 = 1.414 along x.
  Vec3 e(0.0f);
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) e[row] += std::fabs(m[col][row]) * extents[col];
  return {c, e};
}

Mesh::Mesh() : id_(gNextMeshId.fetch_add(1)) {}

void Mesh::Touch() {
  ++version_;
  if (vertices.empty()) {
    bounds_ = {};
    return;
  }
  Vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
  for (const MeshVertex& v : vertices) {
    lo = glm::min(lo, v.position);
    hi = glm::max(hi, v.position);
  }
  bounds_ = {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

void Mesh::RecalculateNormals() {
  for (MeshVertex& v : vertices) v.normal = Vec3(0.0f);
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    MeshVertex& a = vertices[indices[i]];
    MeshVertex& b = vertices[indices[i + 1]];
    MeshVertex& c = vertices[indices[i + 2]];
    // Left unnormalized: its length is twice the triangle's area, so larger faces weigh more at
    // shared vertices.
    const Vec3 n = glm::cross(b.position - a.position, c.position - a.position);
    a.normal += n;
    b.normal += n;
    c.normal += n;
  }
  for (MeshVertex& v : vertices) {
    const float len = glm::length(v.normal);
    v.normal = len > 1e-12f ? v.normal / len : Vec3(0, 1, 0);
  }
  Touch();
}

}  // namespace eng
