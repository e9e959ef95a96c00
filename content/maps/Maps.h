#pragma once
// The three match maps as templates (eng::Template), and what a scene needs
// from a built map: its navmesh and its race pins.
//
// Layers: walkable floors are on layer::kGround, walls, fences, houses, trees
// and rocks on layer::kObstacle (both static, both baked into the navmesh);
// the start gate is solid on layer::kDefault so the navmesh runs through the
// gateway; lava slabs are solid on layer::kTrigger, tagged "Lava"; the centre,
// checkpoints and pins are triggers.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/core/Node.h"

class Pin;

namespace eng {
class NavMesh;
}

namespace content::maps {

// Modes 0, 2 and 3: about 180 x 180 around the origin, the delivery centre at
// the origin, the start pen x -15..15, z 42..66 with its gate at z 42. The
// root carries a ZenMontain. The egg pile of mode 0 is laid out around the
// spawner's item parent, so that node belongs at the origin, on the nest.
void BuildBigMap1(eng::Node& root);
// Mode 1: an open tiled arena, walkable over x -70..70, z -30..48.
void BuildBigMap2(eng::Node& root);
// Mode 4: the race course from the start pen at z 42..70 around x -15.9 down
// to the finish house at z -322; root.Child(9) is the empty coin parent
// "Coins". The root carries a ZenMontain with houseFinish set.
void BuildBigMap6(eng::Node& root);

// Centre line of the race course at depth z (world units); the course is
// kCourseHalfWidth to either side of it.
float CourseCenterX(float z);
constexpr float kCourseHalfWidth = 15.0f;
// Depth of the race's finish house.
constexpr float kFinishZ = -322.0f;

// The layers the maps' navmeshes are baked from.
eng::LayerMask NavLayers();
// The navmesh of a built map, baked on the first call for `key` and kept for
// the process (give each map its own key, e.g. "BigMap1").
std::shared_ptr<eng::NavMesh> NavMeshOf(eng::Node& map, const std::string& key);
// Every Pin under the map (active or not), in tree order: MngPool::pins.
std::vector<Pin*> PinsOf(eng::Node& map);

}  // namespace content::maps
