// Trees, rocks, fences, walls, the start gate, lava pools, doors and the race pins.
#include <algorithm>
#include <cmath>
#include <string>

#include "content/art/ArtCache.h"
#include "content/art/ModelKit.h"
#include "content/art/Textures.h"
#include "engine/render/MeshRenderer.h"

namespace art {

using namespace kit;
using namespace pal;

namespace {

// Shared by the pine's trunk and the leafy trees' trunk and branch, so one change recolours them
// all.
const Color kTrunk{0.5f, 0.33f, 0.2f, 1};
// Camera distance from which a tree shows its coarse crown (world units).
constexpr float kFarCrownDistance = 22.0f;

}  // namespace

// Variant 1 is a pine in one painted mesh. Variants 0 and 2 share one set of leafy meshes, whose
// keys carry no variant because only the core colour and the foliage texture differ.
ModelInfo BuildTree(eng::Node& root, int variant) {
  // Wraps any integer into 0 to 2. The extra + 3 is needed because % keeps the sign in C++: -1 % 3
  // is -1, which becomes 2, while 4 becomes 1.
  variant = ((variant % 3) + 3) % 3;
  if (variant == 1) {
    // A pine of stacked cones, painted: no cut-out needed.
    MeshPtr pine = Mesh("tree/pine", [] {
      eng::MeshBuilder b;
      b.AddCylinder({0, 0.8f, 0}, 0.28f, 1.6f, kTrunk, 8);
      // Each cone starts below the tip of the one under it, so no gap shows: they span 1.2 to 3.6,
      // 2.55 to 4.65 and 3.8 to 5.6, and the trunk reaches up to 1.6.
      b.AddCone({0, 2.4f, 0}, 1.7f, 2.4f, {0.13f, 0.5f, 0.3f, 1}, 9);
      b.AddCone({0, 3.6f, 0}, 1.35f, 2.1f, {0.17f, 0.6f, 0.34f, 1}, 9);
      b.AddCone({0, 4.7f, 0}, 0.95f, 1.8f, {0.22f, 0.7f, 0.38f, 1}, 9);
      return Faceted(*b.Build("Pine"));
    });
    auto& part = Part(root, "Tree", pine, Painted());
    // Centre and half size of a box round the trunk alone, 0.8 wide and 2.4 high. The cones reach
    // well outside it, and the leafy trees pass the same box.
    return Finish(root, &part, {{0, 1.2f, 0}, {0.4f, 1.2f, 0.4f}});
  }
  MeshPtr trunk = Mesh("tree/trunk", [] {
    eng::MeshBuilder b;
    b.AddCylinder({0, 1.2f, 0}, 0.3f, 2.4f, kTrunk, 8);
    // A short branch leaning 40 degrees. Its lower end, near x 0.13, stays buried in the trunk of
    // radius 0.3, so the joint is hidden.
    b.AddCylinder({0.45f, 2.2f, 0}, 0.12f, 1.0f, kTrunk, 6, {0, 0, -40});
    return b.Build("Trunk");
  });
  // A solid core keeps the crown from looking hollow through its cut-out shell.
  MeshPtr core = Mesh("tree/core", [] { return Faceted(*eng::CreateSphereMesh(1.35f, 9, 6), 0.12f, 3); });
  // Centres and radii must match those of the far crown below, or the tree's outline would jump
  // when the two are swapped.
  MeshPtr crown = Mesh("tree/crown", [] {
    eng::MeshBuilder b;
    b.AddSphere({0, 0, 0}, 1.6f, Color::White(), 12);
    b.AddSphere({0.9f, -0.4f, 0.3f}, 1.0f, Color::White(), 10);
    b.AddSphere({-0.8f, -0.3f, -0.4f}, 1.1f, Color::White(), 10);
    return b.Build("Crown");
  });
  // Past a few strides the crown's facets are a handful of pixels: the same
  // three spheres with a third of the triangles look the same there.
  MeshPtr farCrown = Mesh("tree/crown-far", [] {
    eng::MeshBuilder b;
    b.AddSphere({0, 0, 0}, 1.6f, Color::White(), 8);
    b.AddSphere({0.9f, -0.4f, 0.3f}, 1.0f, Color::White(), 6);
    b.AddSphere({-0.8f, -0.3f, -0.4f}, 1.1f, Color::White(), 6);
    return b.Build("CrownFar");
  });
  // Variant 1 has already returned, so only 0 (green) and 2 (orange) get here. The material names
  // below carry the variant because the colour and texture depend on it.
  const Color coreTone = variant == 2 ? Color{0.8f, 0.4f, 0.1f, 1} : Color{0.16f, 0.5f, 0.2f, 1};
  Part(root, "Trunk", trunk, Painted());
  // The core shows only through the crown's holes: from afar a coarse one does.
  MeshPtr farCore = Mesh("tree/core-far", [] { return Faceted(*eng::CreateSphereMesh(1.35f, 6, 4), 0.12f, 3); });
  Part(root, "Core", core, Lit("TreeCore" + std::to_string(variant), coreTone), {0, 3.3f, 0})
      .lods.push_back({farCore, kFarCrownDistance});
  auto& leaves =
      Part(root, "Crown", crown, CutOut("TreeCrown" + std::to_string(variant), FoliageTexture(variant == 2 ? 2 : 0)),
           {0, 3.3f, 0});
  // Uses the same distance as the core, so shell and core turn coarse together.
  leaves.lods.push_back({farCrown, kFarCrownDistance});
  return Finish(root, &leaves, {{0, 1.2f, 0}, {0.4f, 1.2f, 0.4f}});
}

ModelInfo BuildRock(eng::Node& root, int variant) {
  variant = ((variant % 3) + 3) % 3;
  MeshPtr mesh = Mesh("rock/" + std::to_string(variant), [variant] {
    const Vec3 scales[3] = {{1.6f, 1.0f, 1.2f}, {1.0f, 1.4f, 1.0f}, {2.2f, 0.8f, 1.6f}};
    // The sphere's half height is 0.5 of the y scale but it is raised by only 0.4, so the rock
    // sinks a little into the ground. For variant 1 the centre is at 0.56 and the half height 0.7,
    // which puts the bottom near -0.14.
    auto m = Shaped(eng::CreateSphereMesh(0.5f, 8, 5), {0, scales[variant].y * 0.4f, 0}, {0, variant * 40.0f, 0},
                    scales[variant]);
    auto f = Faceted(*m, 0.12f, 11u + variant);
    // Comes after scaling and faceting, so the texture is laid over the shape that is drawn and
    // not over the plain sphere.
    ProjectUV(*f, 0.6f);
    return f;
  });
  auto& part = Part(root, "Rock", mesh, Lit("Rock", Color::White(), RockTexture()));
  const eng::Bounds& b = mesh->LocalBounds();
  return Finish(root, &part, {b.center, b.extents});
}

ModelInfo BuildFence(eng::Node& root, float length) {
  length = std::max(1.0f, length);
  // Picks the post count whose gaps come closest to 1.5 units: length 6 gives 5 posts 1.5 apart,
  // length 4 gives 4 posts 1.33 apart. There must be at least two, since the spacing divides by
  // posts - 1.
  const int posts = std::max(2, static_cast<int>(std::round(length / 1.5f)) + 1);
  // Built from the clamped length, so 0.2 and 1 both give "fence/2/100". Lengths equal down to the
  // hundredth share a key.
  const std::string key = "fence/" + std::to_string(posts) + "/" + std::to_string(static_cast<int>(length * 100));
  MeshPtr mesh = Mesh(key, [=] {
    eng::MeshBuilder b;
    const Color wood{0.86f, 0.62f, 0.38f, 1}, light{0.95f, 0.75f, 0.5f, 1};
    for (int i = 0; i < posts; ++i) {
      const float x = -length * 0.5f + length * i / (posts - 1);
      b.AddBox({x, 0.6f, 0}, {0.18f, 1.2f, 0.18f}, wood);
      // A four-sided cone turned 45 degrees lines its edges up with the square post. Its radius of
      // 0.13 just covers half the post's diagonal, 0.127.
      b.AddCone({x, 1.3f, 0}, 0.13f, 0.2f, wood, 4, {0, 45, 0});
    }
    // The rails span z 0.07 to 0.13 and the post fronts are at 0.09, so the rails bite into the
    // posts instead of floating before them.
    b.AddBox({0, 0.45f, 0.1f}, {length, 0.14f, 0.06f}, light);
    b.AddBox({0, 0.95f, 0.1f}, {length, 0.14f, 0.06f}, light);
    return b.Build("Fence");
  });
  auto& part = Part(root, "Fence", mesh, Painted());
  return Finish(root, &part, {{0, 0.7f, 0.05f}, {length * 0.5f, 0.7f, 0.15f}});
}

ModelInfo BuildWall(eng::Node& root, Vec3 size) {
  // Keeps every side at 0.1 or more, so a zero or negative size can't produce a flat or inside-out
  // box. The key and both meshes use the clamped size.
  size = glm::max(size, Vec3(0.1f));
  const std::string key = "wall/" + std::to_string(static_cast<int>(size.x * 100)) + "x" +
                          std::to_string(static_cast<int>(size.y * 100)) + "x" +
                          std::to_string(static_cast<int>(size.z * 100));
  MeshPtr mesh = Mesh(key, [size] {
    auto m = Shaped(eng::CreateBoxMesh(size), {0, size.y * 0.5f, 0});
    ProjectUV(*m, 0.5f);
    return m;
  });
  // Overhangs the wall by 0.1 on each side and rests on its top. The box given to Finish leaves it
  // out, so that box is exactly the requested size.
  MeshPtr cap = Mesh(key + "/cap", [size] {
    return Shaped(eng::CreateBoxMesh({size.x + 0.2f, 0.2f, size.z + 0.2f}), {0, size.y + 0.1f, 0}, Vec3(0.0f),
                  Vec3(1.0f), {0.8f, 0.78f, 0.74f, 1});
  });
  auto& wall = Part(root, "Wall", mesh, Lit("Brick", Color::White(), BrickTexture()));
  Part(root, "Cap", cap, Painted());
  return Finish(root, &wall, {{0, size.y * 0.5f, 0}, size * 0.5f});
}

ModelInfo BuildStartGate(eng::Node& root, float width) {
  width = std::max(2.0f, width);
  const std::string key = "gate/" + std::to_string(static_cast<int>(width * 100));
  MeshPtr frame = Mesh(key + "/frame", [width] {
    eng::MeshBuilder b;
    for (float side : {-1.0f, 1.0f}) {
      // The posts are 0.6 wide and centred 0.3 beyond the opening, so their inner faces stand
      // exactly width apart. The beam adds 1.2 to reach their outer faces.
      const float x = side * (width * 0.5f + 0.3f);
      for (int i = 0; i < 6; ++i) b.AddBox({x, 0.5f + i, 0}, {0.6f, 1.0f, 0.6f}, i % 2 ? kWhite : kRed);
      b.AddSphere({x, 6.3f, 0}, 0.45f, kYellow, 10);
    }
    b.AddBox({0, 5.6f, 0}, {width + 1.2f, 0.8f, 0.5f}, kBlue);
    return b.Build("GateFrame");
  });
  MeshPtr bar = Mesh(key + "/bar", [width] {
    eng::MeshBuilder b;
    // Stripes are at least 1.2 wide unless the minimum of two applies: width 8 gives 6 stripes of
    // 1.33, width 2 gives 2 stripes of 1. Together they fill the opening exactly.
    const int stripes = std::max(2, static_cast<int>(width / 1.2f));
    for (int i = 0; i < stripes; ++i) {
      const float x = -width * 0.5f + width * (i + 0.5f) / stripes;
      b.AddBox({x, 2.4f, 0}, {width / stripes, 4.4f, 0.3f}, i % 2 ? kWhite : kOrange);
    }
    return b.Build("GateBar");
  });
  Part(root, "Frame", frame, Painted());
  auto& barPart = Part(root, "Bar", bar, Painted());
  // The bar is the part handed over, but the box spans the whole gate, posts included, up to a
  // height of 6.
  return Finish(root, &barPart, {{0, 3.0f, 0}, {width * 0.5f + 0.6f, 3.0f, 0.3f}});
}

ModelInfo BuildLavaPool(eng::Node& root, Vec2 size) {
  size = glm::max(size, Vec2(1.0f));
  // A unit quad scaled to the pool: its coordinates run to 125 so that the
  // lava prop's tiling (local scale / 500) shows one tile every 4 units.
  MeshPtr quad = Mesh("lava/quad", [] {
    auto m = eng::CreateQuadMesh(Vec2(1.0f));
    // For a side of 20 the tiling is 20 / 500 = 0.04, and 0.04 * 125 makes 5 tiles of 4 units.
    RemapUV(*m, 0, 125, 0, 125);
    return m;
  });
  const std::string key =
      "lava/rim/" + std::to_string(static_cast<int>(size.x * 10)) + "x" + std::to_string(static_cast<int>(size.y * 10));
  MeshPtr rim = Mesh(key, [size] {
    eng::MeshBuilder b;
    const Color stone{0.3f, 0.26f, 0.26f, 1};
    // These two boxes run 0.6 past the pool at both ends to fill the corners. The other two are
    // only as long as the pool, so the four meet without overlapping.
    b.AddBox({0, 0.1f, size.y * 0.5f + 0.3f}, {size.x + 1.2f, 0.3f, 0.6f}, stone);
    b.AddBox({0, 0.1f, -size.y * 0.5f - 0.3f}, {size.x + 1.2f, 0.3f, 0.6f}, stone);
    b.AddBox({size.x * 0.5f + 0.3f, 0.1f, 0}, {0.6f, 0.3f, size.y}, stone);
    b.AddBox({-size.x * 0.5f - 0.3f, 0.1f, 0}, {0.6f, 0.3f, size.y}, stone);
    return Faceted(*b.Build("LavaRim"));
  });
  // Turned to lie flat, so the node's x and y scale are the pool's size, as the lava prop reads them.
  auto& lava = Part(root, "Lava", quad, Glow("Lava", Color::White(), LavaTexture()), {0, 0.05f, 0}, {90, 0, 0},
                    {size.x, size.y, 1.0f});
  Part(root, "Rim", rim, Painted());
  // Covers the pool without its rim. The pool's size.y runs along z here.
  return Finish(root, &lava, {{0, 0.1f, 0}, {size.x * 0.5f, 0.1f, size.y * 0.5f}});
}

ModelInfo BuildDoor(eng::Node& root) {
  MeshPtr panel = Mesh("door/panel", [] {
    auto m = Shaped(eng::CreateBoxMesh({6.0f, 8.0f, 0.5f}), {0, 4.0f, 0});
    ProjectUV(*m, 0.35f);
    return m;
  });
  MeshPtr stripes = Mesh("door/stripes", [] {
    eng::MeshBuilder b;
    // Eight stripes of 0.75 fill the 6-unit panel, starting at -3 + 0.375. They are 0.56 deep
    // against the panel's 0.5, so they stand 0.03 proud on both faces and don't flicker against
    // it.
    for (int i = 0; i < 8; ++i) b.AddBox({-2.625f + i * 0.75f, 0.4f, 0}, {0.75f, 0.8f, 0.56f}, i % 2 ? kDark : kYellow);
    return b.Build("DoorStripes");
  });
  auto& door = Part(root, "Door", panel, Lit("Door", {0.75f, 0.85f, 1.0f, 1}, MetalTexture()));
  Part(root, "Stripes", stripes, Painted());
  return Finish(root, &door, {{0, 4.0f, 0}, {3.0f, 4.0f, 0.28f}});
}

ModelInfo BuildPin(eng::Node& root) {
  MeshPtr flag = Mesh("pin/flag", [] {
    eng::MeshBuilder b;
    b.AddCylinder({0, 0.9f, 0}, 0.05f, 1.8f, kWhite, 8);
    b.AddSphere({0, 1.82f, 0}, 0.08f, kGold, 8);
    b.Add(*Extrude({{0, 0}, {0.7f, -0.22f}, {0, -0.44f}}, 0.04f, kRed), eng::ComposeTRS({0.03f, 1.75f, 0}));
    return b.Build("PinFlag");
  });
  MeshPtr foot = Mesh("pin/foot", [] {
    return Shaped(eng::CreateCylinderMesh(0.05f, 0.7f, 6), {0, 0.3f, 0}, {0, 0, 30}, Vec3(1.0f), kGrey);
  });
  auto& pole = Part(root, "Flag", flag, Painted());
  const eng::Bounds& b = flag->LocalBounds();
  for (const char* name : {"foot1", "foot2"}) {
    // Each leg hangs on its own named node, so the two can be moved apart from the pole and from
    // each other. Nothing here offsets them: both start in the same place.
    eng::Node& f = root.CreateChild(name);
    Part(f, "Leg", foot, Painted());
  }
  // The box comes from the flag mesh alone and leaves the legs out.
  return Finish(root, &pole, {b.center, b.extents});
}

}  // namespace art
