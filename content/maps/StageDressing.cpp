#include "content/maps/StageDressing.h"

#include "engine/render/MeshRenderer.h"

namespace content::maps {

void TileLava(eng::Node& surface) {
  if (auto* r = surface.GetComponent<eng::MeshRenderer>()) {
    const eng::Vec3 s = surface.LocalScale();
    r->material().mainTextureScale = {s.x / 500.0f, s.y / 500.0f};
  }
}

}  // namespace content::maps
