/*
 * Collects transformed copies of meshes in one growing vertex and index list, then hands that list
 * over as a finished mesh. The shape shorthands create a temporary primitive, place it with
 * ComposeTRS and pass it to Add, which does the merging. Build moves the arrays out, so the same
 * builder can start another mesh.
 */
#include "engine/render/MeshBuilder.h"

#include <glm/gtc/matrix_transform.hpp>

namespace eng {

Mat4 ComposeTRS(const Vec3& position, const Quat& rotation, const Vec3& scale) {
  // Applied to a point, scale acts first, then rotation, then translation, so scale follows the
  // part's own axes.
  Mat4 m = glm::translate(Mat4(1.0f), position) * glm::mat4_cast(rotation);
  return glm::scale(m, scale);
}

Mat4 ComposeTRS(const Vec3& position, const Vec3& eulerDegrees, const Vec3& scale) {
  return ComposeTRS(position, EulerToQuat(eulerDegrees), scale);
}

MeshBuilder& MeshBuilder::Add(const Mesh& part, const Mat4& transform, Color color) {
  // The inverse transpose keeps normals perpendicular under uneven scale: with scale (2, 1, 1) a
  // normal's x is halved, while positions double in x.
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
  // A mirroring transform turns every triangle inside out; swapping two
  // corners keeps the front faces outside.
  const bool mirrored = glm::determinant(glm::mat3(transform)) < 0.0f;
  // Taken before the new vertices go in. With 24 vertices already present, index 0 of the part
  // becomes 24.
  const uint32_t base = static_cast<uint32_t>(mesh_.vertices.size());
  for (const MeshVertex& v : part.vertices) {
    MeshVertex out = v;
    out.position = Vec3(transform * Vec4(v.position, 1.0f));
    const Vec3 n = normalMatrix * v.normal;
    const float len = glm::length(n);
    // A normal that shrinks to almost nothing keeps its untransformed value, which avoids a
    // division by zero.
    out.normal = len > 1e-12f ? n / len : v.normal;
    out.color = {v.color.r * color.r, v.color.g * color.g, v.color.b * color.b, v.color.a * color.a};
    mesh_.vertices.push_back(out);
  }
  for (size_t i = 0; i + 2 < part.indices.size(); i += 3) {
    const uint32_t a = base + part.indices[i], b = base + part.indices[i + 1], c = base + part.indices[i + 2];
    if (mirrored)
      mesh_.indices.insert(mesh_.indices.end(), {a, c, b});
    else
      mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
  }
  return *this;
}

MeshBuilder& MeshBuilder::AddBox(const Vec3& center, const Vec3& size, Color color, const Vec3& euler) {
  return Add(*CreateBoxMesh(size), ComposeTRS(center, euler), color);
}

MeshBuilder& MeshBuilder::AddSphere(const Vec3& center, float radius, Color color, int segments) {
  // Rings follow the segment count: 10 segments give 6 rings, and 3 is the least.
  return Add(*CreateSphereMesh(radius, segments, std::max(3, segments * 2 / 3)), ComposeTRS(center), color);
}

MeshBuilder& MeshBuilder::AddCylinder(const Vec3& center, float radius, float height, Color color, int segments,
                                      const Vec3& euler) {
  return Add(*CreateCylinderMesh(radius, height, segments), ComposeTRS(center, euler), color);
}

MeshBuilder& MeshBuilder::AddCone(const Vec3& center, float radius, float height, Color color, int segments,
                                  const Vec3& euler) {
  return Add(*CreateConeMesh(radius, height, segments), ComposeTRS(center, euler), color);
}

MeshBuilder& MeshBuilder::AddCapsule(const Vec3& center, float radius, float height, Color color, int segments,
                                     const Vec3& euler) {
  return Add(*CreateCapsuleMesh(radius, height, segments, 3), ComposeTRS(center, euler), color);
}

MeshPtr MeshBuilder::Build(const std::string& name) {
  auto m = std::make_shared<Mesh>();
  m->name = name;
  m->vertices = std::move(mesh_.vertices);
  m->indices = std::move(mesh_.indices);
  // A moved-from vector has unspecified contents; clearing makes the next Add start from index 0.
  mesh_.vertices.clear();
  mesh_.indices.clear();
  m->Touch();
  return m;
}

}  // namespace eng
