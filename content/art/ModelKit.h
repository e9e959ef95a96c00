#pragma once
// Shared pieces for building the models: cached materials and meshes, parts
// on child nodes and texture-coordinate helpers.
#include <functional>
#include <string>
#include <vector>

#include "content/art/Canvas.h"
#include "content/art/Models.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"

namespace art::kit {

using eng::Color;
using eng::MaterialPtr;
using eng::MeshPtr;
using eng::Vec2;
using eng::Vec3;

// Lit material shared by every model that asks with the same key.
MaterialPtr Lit(const std::string& key, Color color = Color::White(), eng::TexturePtr texture = nullptr);
// Alpha-tested (cut-out) material, drawn in the alpha-test queue.
MaterialPtr CutOut(const std::string& key, eng::TexturePtr texture);
// Unlit, for things that glow (eyes, screens, lava).
MaterialPtr Glow(const std::string& key, Color color = Color::White(), eng::TexturePtr texture = nullptr);
// The plain white lit material vertex-coloured props share, so they batch.
MaterialPtr Painted();

MeshPtr Mesh(const std::string& key, const std::function<MeshPtr()>& make);

// A child node with a mesh renderer.
eng::MeshRenderer& Part(eng::Node& parent, const std::string& name, MeshPtr mesh, MaterialPtr material,
                        Vec3 position = Vec3(0.0f), Vec3 euler = Vec3(0.0f), Vec3 scale = Vec3(1.0f));

// Maps the mesh's 0..1 texture coordinates into the rectangle u0..u1, v0..v1.
void RemapUV(eng::Mesh& mesh, float u0, float u1, float v0, float v1);
// Sets every vertex's coordinates to a fixed point (for parts that sample one
// colour of an atlas).
void PinUV(eng::Mesh& mesh, Vec2 uv);
// Box projection: coordinates from the position on the plane facing the
// normal, `tilesPerUnit` repeats per world unit (textures follow the size).
void ProjectUV(eng::Mesh& mesh, float tilesPerUnit);
// A primitive mesh transformed in place (scale, turn, move) with a vertex colour.
MeshPtr Shaped(MeshPtr mesh, Vec3 position, Vec3 euler = Vec3(0.0f), Vec3 scale = Vec3(1.0f),
               Color color = Color::White());

// A surface of revolution about +y. Each profile point is (radius, height)
// with its colour; repeat a point to make a hard edge there. Texture u goes
// round, v along the profile. `a0`..`a1` (degrees, from +z towards +x) limits
// it to a wedge.
struct LathePoint {
  float radius, y;
  Color color = Color::White();
};
MeshPtr Lathe(const std::vector<LathePoint>& profile, int segments, float a0 = 0.0f, float a1 = 360.0f);
// A flat outline (x, y; counter-clockwise, star-shaped about its centroid)
// extruded `depth` along z, centred on z 0, with faceted sides.
MeshPtr Extrude(const std::vector<Vec2>& outline, float depth, Color color = Color::White());
// Points of a star outline (for Extrude).
std::vector<Vec2> StarOutline(float outer, float inner, int points);

// The same surface with every triangle's corners unshared and face normals:
// the faceted look of rocks and gems. `jitter` moves corners by up to that
// much (the same corner moves the same way, so no cracks open).
MeshPtr Faceted(const eng::Mesh& mesh, float jitter = 0.0f, uint32_t seed = 1);

// Fills the renderers list from the subtree and sets the footprint.
ModelInfo Finish(eng::Node& root, eng::MeshRenderer* main, Footprint footprint);

}  // namespace art::kit
