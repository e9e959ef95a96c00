/*
 * Reports a node's mesh as world bounds and as a single draw, choosing a coarser mesh by camera
 * distance. Without a mesh the bounds shrink to a point at the node and nothing is drawn.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/Node.h"
#include "engine/render/RenderPlan.h"

namespace eng {

Bounds MeshRenderer::WorldBounds() const {
  if (!mesh) return {node().Position(), Vec3(0.0f)};
  return mesh->LocalBounds().Transformed(node().LocalToWorld());
}

const MeshPtr& MeshRenderer::MeshFor(const Vec3& eye) const {
  if (lods.empty() || !mesh) return mesh;
  const Vec3 at(node().LocalToWorld()[3]);
  const Vec3 d = at - eye;
  const float dist2 = glm::dot(d, d);
  const MeshPtr* chosen = &mesh;
  // The last match wins, hence the rising order: with distances 10 and 30, a camera 20 away gives
  // 400, which passes 100 but not 900.
  for (const Lod& l : lods)
    if (l.mesh && dist2 >= l.fromDistance * l.fromDistance) chosen = &l.mesh;
  return *chosen;
}

void MeshRenderer::CollectDraws(DrawCollector& out) const {
  if (!mesh || mesh->indices.empty()) return;
  const Material& m = DrawnMaterial() ? *DrawnMaterial() : out.DefaultMaterial();
  const Mat4& world = node().LocalToWorld();
  out.Add(MeshFor(out.CameraPosition()), m, m.mainTexture, world, m.color, Vec3(world[3]));
}

}  // namespace eng
