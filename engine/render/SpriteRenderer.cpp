/*
 * Draws a sprite as the collector's shared unit quad, with size, flip and scale put into the model
 * matrix and the colour into the instance, so sprites with the same texture and material state can
 * be batched.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/Node.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/RenderPlan.h"

namespace eng {

SpriteRenderer::SpriteRenderer() { sharedMaterial = Material::Transparent("Sprite"); }

TexturePtr SpriteRenderer::DrawnTexture() const {
  if (sprite) return sprite;
  const Material* m = DrawnMaterial();
  return m ? m->mainTexture : nullptr;
}

Bounds SpriteRenderer::WorldBounds() const {
  const Vec3 s = node().LossyScale();
  // A billboard may face any way: bound it by its largest half diagonal.
  const float r = 0.5f * glm::length(Vec2(size.x * s.x, size.y * s.y));
  // A sprite of 3 by 4 at scale 1 has a diagonal of 5, so r is 2.5 whichever way it faces.
  return {node().Position(), Vec3(r)};
}

void SpriteRenderer::CollectDraws(DrawCollector& out) const {
  const Material& m = DrawnMaterial() ? *DrawnMaterial() : out.DefaultMaterial();
  const Vec3 pos = node().Position();
  const Vec3 s = node().LossyScale();
  const Quat rot = billboard ? out.CameraRotation() : node().Rotation();
  // A negative x scale mirrors the quad about its centre, so the node's position stays the middle
  // of the sprite and serves as the sort point.
  const Mat4 model = ComposeTRS(pos, rot, Vec3(size.x * s.x * (flipX ? -1.0f : 1.0f), size.y * s.y, 1.0f));
  const Color tint{m.color.r * color.r, m.color.g * color.g, m.color.b * color.b, m.color.a * color.a};
  out.Add(out.QuadMesh(), m, DrawnTexture(), model, tint, pos);
}

}  // namespace eng
