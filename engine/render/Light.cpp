/*
 * Registers the light with its scene's RenderWorld while enabled, the world_ check preventing a
 * second Add, and derives its direction from the node.
 */
#include "engine/render/Light.h"

#include "engine/core/Node.h"
#include "engine/render/RenderWorld.h"

namespace eng {

Light::~Light() {
  if (world_) world_->Remove(this);
}

void Light::OnEnable() {
  if (!world_) node().GetScene()->Module<RenderWorld>().Add(this);
}

void Light::OnDisable() {
  if (world_) world_->Remove(this);
}

Vec3 Light::Direction() const { return glm::normalize(node().Forward()); }

}  // namespace eng
