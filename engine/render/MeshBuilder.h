#pragma once
// Builds one mesh out of transformed primitives with per-vertex colours, for
// composite props (a tree from a cylinder and cones, a house from boxes):
// one mesh means one draw call per prop kind, and many props of a kind batch.
//
//   auto tree = MeshBuilder()
//       .AddCylinder({0, 0.5f, 0}, 0.15f, 1.0f, {0.45f, 0.3f, 0.2f, 1})
//       .AddCone({0, 1.5f, 0}, 0.7f, 1.6f, {0.2f, 0.7f, 0.3f, 1})
//       .Build("Tree");
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

namespace eng {

// Translation, rotation (Euler degrees), scale in the engine's order.
Mat4 ComposeTRS(const Vec3& position, const Vec3& eulerDegrees = Vec3(0.0f), const Vec3& scale = Vec3(1.0f));
Mat4 ComposeTRS(const Vec3& position, const Quat& rotation, const Vec3& scale);

class MeshBuilder {
 public:
  // Appends `part` transformed by `transform`; its vertex colours are
  // multiplied by `color`. Normals follow the transform (scale included).
  MeshBuilder& Add(const Mesh& part, const Mat4& transform, Color color = Color::White());
  // Shorthands: a primitive of that size centred at `center`, turned by `euler`.
  MeshBuilder& AddBox(const Vec3& center, const Vec3& size, Color color, const Vec3& euler = Vec3(0.0f));
  MeshBuilder& AddSphere(const Vec3& center, float radius, Color color, int segments = 10);
  MeshBuilder& AddCylinder(const Vec3& center, float radius, float height, Color color, int segments = 10,
                           const Vec3& euler = Vec3(0.0f));
  MeshBuilder& AddCone(const Vec3& center, float radius, float height, Color color, int segments = 10,
                       const Vec3& euler = Vec3(0.0f));
  MeshBuilder& AddCapsule(const Vec3& center, float radius, float height, Color color, int segments = 10,
                          const Vec3& euler = Vec3(0.0f));

  size_t VertexCount() const { return mesh_.vertices.size(); }
  size_t TriangleCount() const { return mesh_.TriangleCount(); }
  // The finished mesh; the builder is empty afterwards.
  MeshPtr Build(const std::string& name = "");

 private:
  Mesh mesh_;
};

}  // namespace eng
