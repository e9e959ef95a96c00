#include "content/maps/StageDressing.h"

#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"

namespace content::maps {

void AttachLava(eng::Node& node, eng::Vec2 /*speed*/) {
  // The tiling the lava keeps whatever the pool's size: local scale / 500.
  if (auto* r = node.GetComponent<eng::MeshRenderer>()) {
    const eng::Vec3 s = node.LocalScale();
    r->material().mainTextureScale = {s.x / 500.0f, s.y / 500.0f};
  }
}

void AttachArrowOrange(eng::Node&, eng::SpriteRenderer&) {}

void AttachDoor(eng::Node&) {}

}  // namespace content::maps
