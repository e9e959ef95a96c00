/*
 * Registers a renderer with its scene's world and decides whether it draws the shared material or
 * a private copy made on demand.
 */
#include "engine/render/Renderer.h"

#include "engine/core/Node.h"
#include "engine/render/RenderWorld.h"

namespace eng {

Renderer::~Renderer() {
  if (world_) world_->Remove(this);
}

bool Renderer::HasOwnMaterial() const {
  if (!ownMaterial_) return false;
  // An empty weak link cannot tell "made from nothing" from "never set", hence the flag.
  if (ownFromNothing_) return !sharedMaterial;
  // A weak link, so a freed asset whose address is reused is not mistaken for it.
  return sharedMaterial && !ownSource_.owner_before(sharedMaterial) && !sharedMaterial.owner_before(ownSource_);
}

// The returned reference lasts until a later call replaces the copy, so fetch it again after
// assigning sharedMaterial.
Material& Renderer::material() {
  if (!HasOwnMaterial()) {
    ownMaterial_ = sharedMaterial ? std::make_shared<Material>(*sharedMaterial) : std::make_shared<Material>();
    ownMaterial_->name += " (Instance)";
    ownSource_ = sharedMaterial;
    ownFromNothing_ = !sharedMaterial;
  }
  return *ownMaterial_;
}

const Material* Renderer::DrawnMaterial() const {
  if (HasOwnMaterial()) return ownMaterial_.get();
  return sharedMaterial.get();
}

void Renderer::OnEnable() {
  // The node must already be in a scene here, as the result of GetScene is used unchecked.
  if (!world_) node().GetScene()->Module<RenderWorld>().Add(this);
}

void Renderer::OnDisable() {
  if (world_) world_->Remove(this);
}

}  // namespace eng
