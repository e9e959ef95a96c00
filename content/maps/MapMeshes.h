#pragma once
// Low-poly prop meshes of the maps, built from primitives with vertex
// colours. Each is made once per build through the kit and shared by every
// copy. Origins sit on the ground at the footprint's centre unless noted.
#include "content/maps/MapKit.h"

namespace content::maps {

// Flat-shaded copy: every triangle gets its own corners and face normal.
eng::MeshPtr Facet(const eng::Mesh& smooth, const std::string& name);

// A flowering bush about 3 wide and 1.8 high.
eng::MeshPtr BushMesh(MapKit& kit);
// Unit cube (1 x 1 x 1, centred) in one colour with a lighter top, scaled per node.
eng::MeshPtr BlockMesh(MapKit& kit, const std::string& name, eng::Color side, eng::Color top);
// A far mountain: unit radius and height, snow on variant 0.
eng::MeshPtr MountainMesh(MapKit& kit, int variant);
// Gatehouse 11.6 wide along x with a 6 x 8 opening and a hollow block above
// it, up to 17.8, that takes the raised door.
eng::MeshPtr GatehouseMesh(MapKit& kit);
// Flat quad in the xz plane facing up, size x by z, UVs 0..uvScale.
eng::MeshPtr GroundQuad(const std::string& name, eng::Vec2 size, eng::Vec2 uvScale);
// Flat ring in the xz plane facing up, UVs from world x and z over `tile`.
eng::MeshPtr GroundRing(const std::string& name, float inner, float outer, int segments, float tile);

}  // namespace content::maps
