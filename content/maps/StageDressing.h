#pragma once
// The maps' moving and self-dressing props: the behaviour each prop carries
// and its scene values (lava speeds, which foliage a tree may take, how a
// rock tiles its texture).
#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "game/stage/Door.h"

namespace art {
struct ModelInfo;
}
namespace eng {
class MeshRenderer;
class SpriteRenderer;
}  // namespace eng

namespace content::maps {

// A door's closed height in its parent's space (it opens to Door::kOpenHeight).
constexpr float kDoorClosedHeight = Door::kClosedHeight;

// The lava surface flows at `speed` texture tiles a second and tiles by its
// local scale / 500, so a tile keeps its size whatever the pool's size.
void DressLava(eng::MeshRenderer& surface, eng::Vec2 speed);
// The door node opens and closes for as long as the map lives.
void DressDoor(eng::Node& door);
// The ground arrow's chevrons run along it.
void DressArrow(eng::SpriteRenderer& arrow);
// A leafy tree picks its foliage when it starts (a pine is painted and keeps its look).
void DressTree(const art::ModelInfo& tree, int variant);
// A rock takes the rock texture tiled by its size and shifted at random, so
// neighbouring rocks never show the same pattern.
void DressRock(const art::ModelInfo& rock);
// A house takes a wall tint of its own.
void DressHouse(const art::ModelInfo& house, int variant);

}  // namespace content::maps
