// The fight arena of mode 1: a tiled floor with a low rim, a few cover
// blocks to dodge around, stands and flags outside. Rivals are dropped
// anywhere in x -60..60, z -20..20, so the cover is sparse and low.
#include <cmath>

#include "content/GameLayers.h"
#include "content/maps/MapMeshes.h"
#include "content/maps/MapParts.h"
#include "content/maps/MapTextures.h"
#include "content/maps/Maps.h"
#include "engine/render/MeshBuilder.h"

namespace content::maps {

namespace {

using eng::Color;
using eng::Vec3;

// The playing field between the rims is 144 by 80 units. It is not centred on the origin: its
// middle lies at z 8, which BuildBigMap2 works out for the floor and the mountains.
constexpr float kMinX = -72, kMaxX = 72, kMinZ = -32, kMaxZ = 48;
constexpr float kRimHeight = 1.4f, kRimThickness = 1.2f;

const Color kTeam[] = {{1.0f, 0.42f, 0.42f, 1},
                       {1.0f, 0.80f, 0.25f, 1},
                       {0.40f, 0.80f, 0.50f, 1},
                       {0.40f, 0.65f, 1.0f, 1},
                       {0.75f, 0.52f, 1.0f, 1}};

// Mixes in a quarter of white: a channel of 0.42 becomes 0.565, and 1 stays 1.
Color Lighter(Color c) { return {0.25f + c.r * 0.75f, 0.25f + c.g * 0.75f, 0.25f + c.b * 0.75f, 1}; }

// `k` may be any number from 0 up, since the colours repeat after five. The callers scale the
// block to size and lift it by half its height, as its origin is in the middle.
eng::MeshPtr TeamBlock(MapKit& kit, int k) {
  return BlockMesh(kit, "ArenaBlock" + std::to_string(k), kTeam[k % 5], Lighter(kTeam[k % 5]));
}

// The origin is at the foot, unlike the team blocks. The bands are 3.08 wide around a box of 3, so
// they stand out 0.04 on each side; BuildCover's collider follows the plain 3 by 2 by 3 box.
eng::MeshPtr CrateMesh(MapKit& kit) {
  return kit.Mesh("Crate", [] {
    eng::MeshBuilder b;
    const Color wood{0.86f, 0.62f, 0.36f, 1}, band{0.60f, 0.38f, 0.22f, 1};
    b.AddBox({0, 1.0f, 0}, {3, 2, 3}, wood);
    for (float y : {0.15f, 1.85f}) b.AddBox({0, y, 0}, {3.08f, 0.3f, 3.08f}, band);
    b.AddBox({0, 1.0f, 1.52f}, {0.3f, 2.0f, 0.06f}, band);
    b.AddBox({0, 1.0f, -1.52f}, {0.3f, 2.0f, 0.06f}, band);
    return b.Build();
  });
}

eng::MeshPtr StandMesh(MapKit& kit) {
  return kit.Mesh("Stand", [] {
    eng::MeshBuilder b;
    // Centre and height grow together, so every step reaches down to the ground: step 0 tops out
    // at 1.6 and step 3 at 6.4. The steps climb towards -z, which makes +z the front.
    for (int step = 0; step < 4; ++step)
      b.AddBox({0, 0.8f + step * 0.8f, -step * 1.6f}, {20, 1.6f + step * 1.6f, 1.6f},
               step % 2 ? Color{0.95f, 0.95f, 0.98f, 1} : Color{0.55f, 0.70f, 0.95f, 1});
    b.AddBox({0, 0.8f * 4 + 0.4f, -5.6f}, {20.4f, 0.3f, 1.8f}, {1.0f, 0.45f, 0.45f, 1});
    return b.Build();
  });
}

// Here `k` indexes the colours directly without wrapping, so it has to stay below 5;
// BuildSurroundings passes 0 to 3. The parts stack up from the ground: base to 4, pole from 4 to
// 10, flag near the top.
eng::MeshPtr FlagPoleMesh(MapKit& kit, int k) {
  return kit.Mesh("FlagPole" + std::to_string(k), [k] {
    eng::MeshBuilder b;
    b.AddBox({0, 2.0f, 0}, {2.0f, 4.0f, 2.0f}, Lighter(kTeam[k]));
    b.AddCylinder({0, 7.0f, 0}, 0.15f, 6.0f, {0.9f, 0.9f, 0.92f, 1}, 6);
    b.AddBox({1.2f, 9.0f, 0}, {2.4f, 1.4f, 0.08f}, kTeam[k]);
    return b.Build();
  });
}

void BuildRim(eng::Node& rim, MapKit& kit) {
  // Coloured segments of 8 units, one solid box each.
  int k = 0;
  // Lays one side from a to b. `k` is captured by reference and runs on from side to side, so the
  // colours continue around the corners.
  auto side = [&](Vec3 a, Vec3 b) {
    const float length = glm::length(b - a);
    // Rounds to whole pieces and then stretches them to fit: a long side of 145.2 gives 18 pieces
    // of about 8.07. A side must be at least 4 long, or the count is 0 and the next line divides
    // by zero.
    const int pieces = static_cast<int>(std::round(length / 8.0f));
    const Vec3 step = (b - a) / static_cast<float>(pieces);
    for (int i = 0; i < pieces; ++i, ++k) {
      const Vec3 p = a + step * (i + 0.5f);
      // The block's length is its x axis, hence the 90 degrees taken off the yaw. Each piece is
      // longer than its step by the rim's thickness, so neighbours overlap and the corners are
      // filled.
      eng::Node& n = AddProp(rim, "Rim", TeamBlock(kit, k), kit.Props(), p + Vec3(0, kRimHeight / 2, 0),
                             YawOf(step) - 90, {glm::length(step) + kRimThickness, kRimHeight, kRimThickness});
      // The node is already scaled to the piece's size, so a unit box is enough. The real size
      // here would be scaled a second time.
      AddSolidBox(n, layer::kObstacle, Vec3(1.0f));
    }
  };
  // The rim's centre line is moved out by half its thickness, which puts the inner faces exactly
  // on the field's limits.
  const float t = kRimThickness / 2;
  side({kMinX - t, 0, kMinZ - t}, {kMaxX + t, 0, kMinZ - t});
  side({kMaxX + t, 0, kMinZ - t}, {kMaxX + t, 0, kMaxZ + t});
  side({kMaxX + t, 0, kMaxZ + t}, {kMinX - t, 0, kMaxZ + t});
  side({kMinX - t, 0, kMaxZ + t}, {kMinX - t, 0, kMinZ - t});
}

void BuildCover(eng::Node& cover, MapKit& kit) {
  // Mirror-symmetric, so neither half of the arena is the safe one.
  for (float s : {-1.0f, 1.0f}) {
    // Only x is mirrored by `s`. The offsets with z 14 and 20 are listed with both signs, so the
    // cover is also even from front to back.
    for (Vec3 c : {Vec3(30, 0, 0), Vec3(50, 0, 14), Vec3(50, 0, -14), Vec3(14, 0, 20), Vec3(14, 0, -20)}) {
      eng::Node& crate = AddProp(cover, "Crate", CrateMesh(kit), kit.Props(), {s * c.x, 0, c.z}, c.z * 3);
      // The crate's node is not scaled, so the collider takes the real size, raised by 1 because
      // the mesh stands on its origin.
      AddSolidBox(crate, layer::kObstacle, {3, 2, 3}, {0, 1, 0});
    }
    for (Vec3 c : {Vec3(40, 0, 0), Vec3(22, 0, 8), Vec3(22, 0, -8)}) {
      eng::Node& pillar = AddProp(cover, "Pillar", TeamBlock(kit, c.z > 0 ? 1 : 3), kit.Props(), {s * c.x, 1.75f, c.z},
                                  45, {2.5f, 3.5f, 2.5f});
      AddSolidBox(pillar, layer::kObstacle, Vec3(1.0f));
    }
    eng::Node& barrier =
        AddProp(cover, "Barrier", TeamBlock(kit, 0), kit.Props(), {s * 60, 0.6f, 0}, 0, {1.5f, 1.2f, 8});
    AddSolidBox(barrier, layer::kObstacle, Vec3(1.0f));
  }
  // These two lie on the mirror line at x 0, so they are outside the loop above, which would build
  // each of them twice in the same place.
  for (float z : {-12.0f, 12.0f}) {
    eng::Node& barrier = AddProp(cover, "Barrier", TeamBlock(kit, 4), kit.Props(), {0, 0.6f, z}, 0, {8, 1.2f, 1.5f});
    AddSolidBox(barrier, layer::kObstacle, Vec3(1.0f));
  }
}

void BuildSurroundings(eng::Node& around, MapKit& kit) {
  for (int i = 0; i < 5; ++i) {
    // Stands are 20 wide and 26 apart, from x -52 to 52, which leaves gaps of 6.
    const float x = -52 + i * 26;
    AddProp(around, "Stand", StandMesh(kit), kit.Props(), {x, 0, kMinZ - 3.5f}, 0);
    // Turned round so that the low step faces the field on this side too.
    AddProp(around, "Stand", StandMesh(kit), kit.Props(), {x, 0, kMaxZ + 3.5f}, 180);
  }
  for (int i = 0; i < 4; ++i) {
    // The remainder picks the x side and the quotient the z side, which gives the four corners: i
    // = 2 is low x, high z.
    const float x = i % 2 ? kMaxX + 3 : kMinX - 3, z = i / 2 ? kMaxZ + 3 : kMinZ - 3;
    AddProp(around, "Flag", FlagPoleMesh(kit, i), kit.Props(), {x, 0, z}, 0);
  }
  for (int i = 0; i < 40; ++i) {
    // Places are 9 degrees apart with a random distance of 95 and up. The ring is wider in x than
    // in z and centred on z 8, to match the oblong field.
    const float a = i * 2 * eng::kPi / 40, r = 95 + Scatter(i, 21) * 30;
    BuildScenery(around, {std::sin(a) * r * 1.1f, 0, 8 + std::cos(a) * r * 0.75f}, Scatter(i, 22) * 360,
                 1.2f + Scatter(i, 23), i % 3);
  }
}

}  // namespace

void BuildBigMap2(eng::Node& root) {
  MapKit kit;
  eng::Node& ground = root.CreateChild("Ground");
  // The rim's thickness is added at both ends, so the floor reaches under it to its outer face:
  // 146.4 by 82.4.
  const eng::Vec2 size(kMaxX - kMinX + 2 * kRimThickness, kMaxZ - kMinZ + 2 * kRimThickness);
  const Vec3 middle((kMinX + kMaxX) / 2, 0, (kMinZ + kMaxZ) / 2);
  // Lowered by half its thickness, so the walking surface is at y 0.
  AddSolidBox(ground, layer::kGround, {size.x, 1, size.y}, middle - Vec3(0, 0.5f, 0));
  // Dividing the size by 14 makes the texture repeat every 14 units in both directions, so the
  // tiles stay square. The floor lies at 0.01 and the markings at 0.03, which keeps them from
  // flickering.
  AddProp(ground, "Floor", GroundQuad("ArenaFloor", size, size / 14.0f), kit.Textured("ArenaTiles", ArenaTileTexture()),
          middle + Vec3(0, 0.01f, 0));
  // A ring marks the middle of the fighting ground, where rivals are dropped.
  auto white = kit.Material("RingWhite", [] {
    auto m = std::make_shared<eng::Material>("RingWhite");
    m->color = {1.0f, 0.97f, 0.90f, 1};
    return m;
  });
  // Centred on the origin and not on `middle`, because the range in which rivals are dropped is
  // centred there.
  AddProp(ground, "MiddleRing", GroundRing("MiddleRing", 7.0f, 8.5f, 40, 4), white, {0, 0.03f, 0});
  AddProp(ground, "MiddleDot", GroundRing("MiddleDot", 0.01f, 2.0f, 20, 4), white, {0, 0.03f, 0});
  BuildGrass(ground, kit, {420, 420});
  BuildRim(root.CreateChild("Rim"), kit);
  BuildCover(root.CreateChild("Cover"), kit);
  eng::Node& around = root.CreateChild("Surroundings");
  BuildSurroundings(around, kit);
  BuildMountains(around, kit, middle, 220, 16);
}

}  // namespace content::maps
