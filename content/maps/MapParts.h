#pragma once
// Pieces both large maps are made of: the start gate and pen fences, lava
// pools, scrolling arrows, gatehouses with moving doors, trees and rocks,
// grass and the far mountains.
#include <vector>

#include "content/maps/MapKit.h"

namespace content::maps {

// The start gate: a striped barrier `width` wide standing on the ground at
// the node's origin, solid on the default layer (so the baked navmesh runs
// through the gateway and rivals can leave once it has gone).
eng::Node& BuildStartGate(eng::Node& parent, MapKit& kit, eng::Vec3 position, float yaw, float width);
// A straight fence from a to b on the obstacle layer.
eng::Node& BuildFence(eng::Node& parent, MapKit& kit, eng::Vec3 a, eng::Vec3 b);
// A lava pool of size (x, z) lying on the ground: a solid slab tagged "Lava"
// whose top is just above the ground, with a crust rim.
eng::Node& BuildLavaPool(eng::Node& parent, MapKit& kit, eng::Vec3 centre, eng::Vec2 size, float yaw = 0.0f);
// A flat orange arrow sprite on the ground pointing along `yaw` (its texture
// runs along the sprite's v, the way the arrow behaviour scrolls it).
eng::Node& BuildGroundArrow(eng::Node& parent, MapKit& kit, eng::Vec3 position, float yaw, eng::Vec2 size);
// A gatehouse with a door node "Door" at its closed height, free to slide up
// into the block above the opening; the arch is solid (its opening is closed
// to characters even while the door is up).
eng::Node& BuildGatehouse(eng::Node& parent, MapKit& kit, eng::Vec3 position, float yaw);

enum class Prop { Pine, LeafyTree, Bush, Rock, BigRock, House };
// One obstacle prop with its static collider (bushes have none).
eng::Node& BuildProp(eng::Node& parent, MapKit& kit, Prop kind, eng::Vec3 position, float yaw, int variant = 0);
// Half the footprint diagonal of a prop's collider (0 when it has none).
float PropRadius(Prop kind);
// A tree out of reach (no collider), for the land beyond the walls.
eng::Node& BuildScenery(eng::Node& parent, eng::Vec3 position, float yaw, float scale, int variant);
// A house out of reach (no collider).
eng::Node& BuildHouseModel(eng::Node& parent, eng::Vec3 position, float yaw, int variant);

// Visual grass plane of size x by z at height y.
eng::Node& BuildGrass(eng::Node& parent, MapKit& kit, eng::Vec2 size, float y = -0.01f);
// A ring of far mountains (no colliders) around the origin; returns its node.
eng::Node& BuildMountains(eng::Node& parent, MapKit& kit, eng::Vec3 centre, float radius, int count);
// A straight boundary wall from a to b (2 thick, 3 high, obstacle layer).
eng::Node& BuildWall(eng::Node& parent, MapKit& kit, eng::Vec3 a, eng::Vec3 b, float height = 3.0f,
                     float thickness = 2.0f);

// Repeatable hash in [0, 1) for scatter jitter (no generator state).
float Scatter(int i, int salt);

}  // namespace content::maps
