#pragma once
// Low-poly prop meshes of the maps, built from primitives with vertex
// colours. Each is made once per build through the kit and shared by every
// copy. Origins sit on the ground at the footprint's centre unless noted.
#include "content/maps/MapKit.h"

namespace content::maps {

// Flat-shaded copy: every triangle gets its own corners and face normal.
eng::MeshPtr Facet(const eng::Mesh& smooth, const std::string& name);

// A pine (variant 0), a round leafy tree (1) or a bush (2), about 6 units tall.
eng::MeshPtr TreeMesh(MapKit& kit, int variant);
// A boulder about 3 wide and 1.8 high.
eng::MeshPtr RockMesh(MapKit& kit, int variant);
// A cottage 6 x 6 with a gable roof, door facing +z; three colour schemes.
eng::MeshPtr HouseMesh(MapKit& kit, int variant);
constexpr float kHouseWidth = 6.0f, kHouseHeight = 6.6f;
// Wooden picket fence along +x, `length` long and 2.2 high.
eng::MeshPtr FenceMesh(MapKit& kit, float length);
// Unit cube (1 x 1 x 1, centred) in one colour with a lighter top, scaled per node.
eng::MeshPtr BlockMesh(MapKit& kit, const std::string& name, eng::Color side, eng::Color top);
// A far mountain: unit radius and height, snow on variant 0.
eng::MeshPtr MountainMesh(MapKit& kit, int variant);
// Gatehouse arch 8 wide (opening 5 x 5) along x, for the moving doors.
eng::MeshPtr GatehouseMesh(MapKit& kit);
// Door panel 5 x 5, centred on its origin.
eng::MeshPtr DoorPanelMesh(MapKit& kit);
// Flat quad in the xz plane facing up, size x by z, UVs 0..uvScale.
eng::MeshPtr GroundQuad(const std::string& name, eng::Vec2 size, eng::Vec2 uvScale);
// Flat ring in the xz plane facing up, UVs from world x and z over `tile`.
eng::MeshPtr GroundRing(const std::string& name, float inner, float outer, int segments, float tile);

}  // namespace content::maps
