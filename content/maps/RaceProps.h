#pragma once
// Props of the race map: the deliverable pins, the finish house and the
// checkpoint flags.
#include "content/maps/MapKit.h"

namespace content::maps {

// A pin standing with its prongs on the ground: origin at `position`
// (kPinStandHeight above the ground), a Pin component with its two feet and
// its trigger tagged "Item" on layer::kItem.
eng::Node& BuildPin(eng::Node& parent, MapKit& kit, eng::Vec3 position, float yaw);
// The finish house, door facing +z after `yaw`; solid, 7 deep, so a runner
// at its door is about 4 units from its centre.
eng::Node& BuildFinishHouse(eng::Node& parent, MapKit& kit, eng::Vec3 position, float yaw);
// A flag on a pole, 4.5 high, its cloth along +x.
eng::MeshPtr CheckpointFlagMesh(MapKit& kit);

}  // namespace content::maps
