#pragma once
// Puts the moving-prop behaviours (scrolling lava and arrows, opening doors)
// on map nodes, so the map builders need not know which of them are present.
#include "engine/core/Math.h"
#include "engine/core/Node.h"

namespace eng {
class SpriteRenderer;
}

namespace content::maps {

// Heights of a door in its parent's space.
constexpr float kDoorClosedHeight = 8.78f, kDoorOpenHeight = 17.5f;

// `node` carries the lava quad's MeshRenderer; speed is the texture scroll per second.
void AttachLava(eng::Node& node, eng::Vec2 speed);
void AttachArrowOrange(eng::Node& node, eng::SpriteRenderer& sprite);
void AttachDoor(eng::Node& node);

}  // namespace content::maps
