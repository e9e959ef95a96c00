/*
 * Registers the disc with the scene's RenderWorld while enabled, and works out its centre and
 * opacity from the node's position.
 */
#include "engine/render/BlobShadow.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/render/RenderWorld.h"

namespace eng {

BlobShadow::~BlobShadow() {
  if (world_) world_->Remove(this);
}

void BlobShadow::OnEnable() {
  if (!world_) node().GetScene()->Module<RenderWorld>().Add(this);
}

void BlobShadow::OnDisable() {
  if (world_) world_->Remove(this);
}

Vec3 BlobShadow::DiscCenter(float worldGround) const {
  const Vec3 p = node().Position() + offset;
  return {p.x, useWorldGround ? worldGround : groundHeight, p.z};
}

// With opacity 0.5, fadeHeight 8 and a height of 2, the result is 0.5 * 0.75 = 0.375. A node below
// ground counts as height 0.
float BlobShadow::DiscOpacity(float worldGround) const {
  const float ground = useWorldGround ? worldGround : groundHeight;
  const float height = std::max(0.0f, node().Position().y + offset.y - ground);
  if (fadeHeight <= 0.0f) return std::clamp(opacity, 0.0f, 1.0f);
  return std::clamp(opacity, 0.0f, 1.0f) * std::clamp(1.0f - height / fadeHeight, 0.0f, 1.0f);
}

}  // namespace eng
