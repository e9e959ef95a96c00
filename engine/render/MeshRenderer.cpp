#include "engine/render/MeshRenderer.h"

#include "engine/core/Node.h"
#include "engine/render/RenderPlan.h"

namespace eng {

Bounds MeshRenderer::WorldBounds() const {
  if (!mesh) return {node().Position(), Vec3(0.0f)};
  return mesh->LocalBounds().Transformed(node().LocalToWorld());
}

void MeshRenderer::CollectDraws(DrawCollector& out) const {
  if (!mesh || mesh->indices.empty()) return;
  const Material& m = DrawnMaterial() ? *DrawnMaterial() : out.DefaultMaterial();
  const Mat4& world = node().LocalToWorld();
  out.Add(mesh, m, m.mainTexture, world, m.color, Vec3(world[3]));
}

}  // namespace eng
