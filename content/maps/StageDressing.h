#pragma once
// What the maps need to know of their moving props: the door's two heights
// and the lava's texture tiling.
#include "engine/core/Node.h"

namespace content::maps {

// A door's closed height in its parent's space (it opens to 17.5).
constexpr float kDoorClosedHeight = 8.78f;

// Tiles the lava surface's texture by its local scale / 500, so a tile keeps
// its size whatever the pool's size. `surface` carries the lava MeshRenderer.
void TileLava(eng::Node& surface);

}  // namespace content::maps
