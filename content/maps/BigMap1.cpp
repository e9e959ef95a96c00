// The village map of modes 0, 2 and 3: the delivery centre on a plaza at the
// origin, the start pen to the north (+z), item places on rings around the
// plaza kept free of obstacles, houses, trees and rocks in the gaps between
// them and along the boundary wall.
#include <cmath>

#include "content/GameLayers.h"
#include "content/art/Textures.h"
#include "content/maps/CenterBuild.h"
#include "content/maps/MapMeshes.h"
#include "content/maps/MapParts.h"
#include "content/maps/MapTextures.h"
#include "content/maps/Maps.h"
#include "engine/physics/BoxCollider.h"
#include "game/stage/ZenMontain.h"

namespace content::maps {

namespace {

using eng::Vec3;

constexpr float kHalf = 90.0f;  // the ground's half size; walls stand just inside
// The wall sides, the gatehouses, the tree belt and the bounds given to ZenMontain are all
// measured from this line.
constexpr float kWallLine = 89.0f;
// The pen is 30.6 wide and 24.3 deep. BuildPaths repeats those two sizes as plain numbers for the
// floor, so change them together.
constexpr float kPenHalfWidth = 15.3f, kPenFront = 42.0f, kPenBack = 66.3f;

// A place on the ground, with y taken as 0. No yaw is stored; BuildObstacles derives it from the
// position.
struct Placed {
  Prop kind;
  float x, z;
  int variant;
};

// Chosen so that every obstacle stays at least 6 units (collider edge) from
// every item place and leaves lanes of 8 units or more between neighbours.
const Placed kInner[] = {
    {Prop::House, -48, -48, 0},     {Prop::House, 42, -51, 1},  {Prop::House, -42, 51, 2},
    {Prop::House, 63, 21, 0},       {Prop::House, -63, -21, 1}, {Prop::House, 66, -12, 2},
    {Prop::Pine, -57, -36, 0},      {Prop::Pine, 36, 54, 0},    {Prop::LeafyTree, 27, 30, 0},
    {Prop::LeafyTree, -27, -27, 0}, {Prop::Pine, -39, 30, 0},   {Prop::Pine, -36, -57, 0},
    {Prop::LeafyTree, 57, 36, 0},   {Prop::Rock, 36, 6, 0},     {Prop::Rock, -36, -6, 1},
    {Prop::BigRock, -9, -42, 0},    {Prop::Rock, 18, -33, 1},   {Prop::Rock, 51, -12, 0},
    {Prop::Rock, -48, -15, 1},      {Prop::Rock, -24, 12, 0},   {Prop::Rock, 33, -18, 1},
};

// Kept apart from kInner because NearHouseOrGate checks the tree belt against this table alone. A
// house added here clears its own space in the belt.
const Placed kOuterHouses[] = {
    {Prop::House, -76, -76, 1}, {Prop::House, 76, -76, 2}, {Prop::House, 76, 76, 0},
    {Prop::House, -76, 76, 2},  {Prop::House, 0, -78, 0},  {Prop::House, 78, -30, 1},
    {Prop::House, -78, 30, 0},  {Prop::House, 30, 78, 1},  {Prop::House, -30, 78, 2},
};

struct Gate {
  float x, z, yaw;
};
// One table drives both the openings in the wall and the gatehouses set into them. An entry has to
// lie within 0.5 of a wall line, or BuildSide cuts no opening for it.
const Gate kGatehouses[] = {{kWallLine, 8, 90}, {-kWallLine, -8, 90}, {-30, -kWallLine, 0}};
// Half the width of an opening, so each gap is 9.4 units long.
constexpr float kGateGap = 4.7f;

// Yaw that turns a prop at (x, z) towards the origin. The origin itself has no such direction, so
// do not pass it.
float FacingCentre(float x, float z) { return YawOf(Vec3(-x, 0, -z)); }

void BuildGround(eng::Node& root, MapKit& kit) {
  eng::Node& ground = root.CreateChild("Ground");
  // The box is 1 unit high and centred at -0.5, which puts its top at y 0, where the props stand.
  AddSolidBox(ground, layer::kGround, {2 * kHalf, 1, 2 * kHalf}, {0, -0.5f, 0});
  BuildGrass(ground, kit, {420, 420});
}

void BuildPaths(eng::Node& root, MapKit& kit) {
  eng::Node& paths = root.CreateChild("Paths");
  auto sand = kit.Textured("Sand", art::SandTexture());
  // The flat pieces overlap, so each kind has its own height to avoid flickering: rings at 0.02,
  // the lane at 0.03, the plaza at 0.04. The lane runs from z 9 to 42, from just under the plaza's
  // edge to the pen's front, and crosses both rings.
  AddProp(paths, "Ring", GroundRing("PathRing1", 23, 27, 48, 8), sand, {0, 0.02f, 0});
  AddProp(paths, "Ring", GroundRing("PathRing2", 38, 42, 64, 8), sand, {0, 0.02f, 0});
  AddProp(paths, "Lane", GroundQuad("Lane", {8, 33}, {1, 33 / 8.0f}), sand, {0, 0.03f, 25.5f});
  AddProp(paths, "PenFloor", GroundQuad("PenFloor", {30.6f, 24.3f}, {30.6f / 6, 24.3f / 6}),
          kit.Textured("PenPaving", PavingTexture(), {1, 1}, {1.0f, 0.86f, 0.66f, 1}),
          {0, 0.02f, (kPenFront + kPenBack) / 2});
  AddProp(paths, "Plaza", GroundRing("Plaza", 0.01f, 9.5f, 24, 4),
          kit.Textured("Paving", PavingTexture(), {1, 1}, {1.0f, 0.95f, 0.86f, 1}), {0, 0.04f, 0});
}

// A boundary side from a to b along one axis, left open where gatehouses stand.
void BuildSide(eng::Node& walls, MapKit& kit, Vec3 a, Vec3 b) {
  // The ends a and b must differ, as a zero-length side has no direction.
  const Vec3 dir = glm::normalize(b - a);
  const float length = glm::length(b - a);
  std::vector<std::pair<float, float>> gaps;
  for (const Gate& g : kGatehouses) {
    const Vec3 rel = Vec3(g.x, 0, g.z) - a;
    const float along = glm::dot(rel, dir);
    // A gate belongs to this side if it is less than 0.5 from the side's line. On the east side,
    // starting at z -89, the gate at z 8 lies 97 along, so the opening runs from 92.3 to 101.7, or
    // z 3.3 to 12.7.
    if (glm::length(rel - dir * along) < 0.5f) gaps.push_back({along - kGateGap, along + kGateGap});
  }
  float start = 0;
  // Walls fill the stretches between openings, so the openings have to come in order from a to b.
  // They follow the order of kGatehouses, which matters once a side has more than one gate.
  for (const auto& gap : gaps) {
    if (gap.first > start) BuildWall(walls, kit, a + dir * start, a + dir * gap.first);
    start = gap.second;
  }
  if (start < length) BuildWall(walls, kit, a + dir * start, b);
}

void BuildWalls(eng::Node& root, MapKit& kit) {
  eng::Node& walls = root.CreateChild("Walls");
  const float w = kWallLine, e = kHalf;
  // The north and south sides run on to 90, past the east and west sides that stop at 89, so the
  // corners are closed.
  BuildSide(walls, kit, {-e, 0, w}, {e, 0, w});
  BuildSide(walls, kit, {-e, 0, -w}, {e, 0, -w});
  BuildSide(walls, kit, {w, 0, -w}, {w, 0, w});
  BuildSide(walls, kit, {-w, 0, -w}, {-w, 0, w});
}

void BuildPen(eng::Node& root, MapKit& kit) {
  eng::Node& pen = root.CreateChild("StartPen");
  const float x = kPenHalfWidth;
  // Fences close three sides only. The front at kPenFront is left for the start gate that
  // BuildBigMap1 places there at the pen's full width.
  BuildFence(pen, kit, {-x, 0, kPenFront}, {-x, 0, kPenBack});
  BuildFence(pen, kit, {x, 0, kPenFront}, {x, 0, kPenBack});
  BuildFence(pen, kit, {-x, 0, kPenBack}, {x, 0, kPenBack});
}

// Distances are taken between centres, so the house's own radius is added to the clearance; a gate
// counts as 6.5 units. With a clearance of 3, nothing is planted within 9.5 units of a gate.
bool NearHouseOrGate(float x, float z, float clearance) {
  for (const Placed& p : kOuterHouses)
    if (std::hypot(x - p.x, z - p.z) < clearance + PropRadius(Prop::House)) return true;
  for (const Gate& g : kGatehouses)
    if (std::hypot(x - g.x, z - g.z) < clearance + 6.5f) return true;
  return false;
}

void BuildObstacles(eng::Node& root, MapKit& kit) {
  eng::Node& obstacles = root.CreateChild("Obstacles");
  // Houses face the plaza exactly. Other props get an extra turn from their x so that copies of
  // one model do not line up: at x 36 that is 1332 degrees, the same as 252.
  for (const Placed& p : kInner)
    BuildProp(obstacles, kit, p.kind, {p.x, 0, p.z}, FacingCentre(p.x, p.z) + (p.kind == Prop::House ? 0 : 37 * p.x),
              p.variant);
  for (const Placed& p : kOuterHouses)
    BuildProp(obstacles, kit, p.kind, {p.x, 0, p.z}, FacingCentre(p.x, p.z), p.variant);
  // A belt of trees along the inside of the wall, every 8 units with jitter.
  int i = 0;
  // Two rows, four sides and 21 steps a side give 168 candidate spots. The index i also advances
  // when a spot is skipped, so removing one tree leaves the look and place of the others
  // unchanged.
  for (float inset : {5.5f, 13.0f})
    for (int side = 0; side < 4; ++side)
      for (float t = -80; t <= 80; t += 8, ++i) {
        // Each quantity uses its own second argument to Scatter, so position, kind and yaw vary
        // separately. A value of 0.5 in both calls gives no shift along the wall and, in the outer
        // row, a distance of 82.5 from the centre line.
        const float along = t + (Scatter(i, 7) - 0.5f) * 4, across = kWallLine - inset - Scatter(i, 8) * 2;
        float x = along, z = across;
        // Side 0 is north as computed; the others mirror or swap the axes to give south, east and
        // west.
        if (side == 1) z = -across;
        if (side == 2) x = across, z = along;
        if (side == 3) x = -across, z = along;
        if (NearHouseOrGate(x, z, 3.0f) || (std::fabs(x) < 22 && z > 30 && z < 72)) continue;
        // Both tests read the same value, so the limits split one range: 0.4 gives a pine, 0.7 a
        // leafy tree and 0.9 a bush.
        const Prop kind = Scatter(i, 9) < 0.55f ? Prop::Pine : (Scatter(i, 9) < 0.85f ? Prop::LeafyTree : Prop::Bush);
        BuildProp(obstacles, kit, kind, {x, 0, z}, Scatter(i, 10) * 360);
      }
  // Flowering bushes (no collider) frame the plaza.
  for (Vec3 at : {Vec3(10, 0, 4), Vec3(-10, 0, 4), Vec3(4, 0, -10.5f), Vec3(-4, 0, -10.5f)})
    BuildProp(obstacles, kit, Prop::Bush, at, at.x * 20);
}

void BuildLava(eng::Node& root, MapKit& kit) {
  eng::Node& lava = root.CreateChild("Lava");
  BuildLavaPool(lava, kit, {-49, 0, 13}, {9, 6}, 20);
  BuildLavaPool(lava, kit, {39, 0, -37}, {8, 6}, -15);
  BuildLavaPool(lava, kit, {15, 0, -49}, {7, 5}, 10);
}

// Trees, bushes and hills beyond the wall, drawn only (nobody gets there).
void BuildFarTrees(eng::Node& dressing) {
  for (int i = 0; i < 60; ++i) {
    // One piece every 6 degrees plus some jitter, starting at +z because sine drives x and cosine
    // drives z.
    const float a = i * 2 * eng::kPi / 60 + Scatter(i, 11) * 0.08f, r = 100 + Scatter(i, 12) * 45;
    const float x = std::sin(a) * r * 1.05f, z = std::cos(a) * r;
    BuildScenery(dressing, {x, 0, z}, Scatter(i, 13) * 360, 1.2f + Scatter(i, 14), i % 3);
  }
}

}  // namespace

// Builds the map under root and hands the ZenMontain component the nodes, bounds and textures it
// refers to. A single MapKit is passed through the builders.
void BuildBigMap1(eng::Node& root) {
  MapKit kit;
  auto& zen = root.AddComponent<ZenMontain>();
  BuildGround(root, kit);
  BuildPaths(root, kit);
  BuildWalls(root, kit);
  BuildPen(root, kit);
  zen.doorCheckPoint = &BuildStartGate(root, kit, {0, 0, kPenFront}, 0, 2 * kPenHalfWidth);
  zen.center = &BuildCenter(root, kit, CenterStyle::Plaza, {0, 0, 0});
  zen.insideMin = eng::Vec2(-kWallLine);
  zen.insideMax = eng::Vec2(kWallLine);
  BuildObstacles(root, kit);
  BuildLava(root, kit);
  eng::Node& dressing = root.CreateChild("Dressing");
  // These fill the openings BuildWalls left, using the same table.
  for (const Gate& g : kGatehouses) BuildGatehouse(dressing, kit, {g.x, 0, g.z}, g.yaw);
  // Listed from the pen towards the plaza. Both arrows lie on the lane, at a height of 0.06 to
  // stay above its sand at 0.03.
  for (float z : {33.0f, 19.0f})
    zen.listDirection.push_back(&BuildGroundArrow(dressing, kit, {0, 0.06f, z}, 180, {3.2f, 5.0f}));
  BuildFarTrees(dressing);
  // Left empty here.
  root.CreateChild("Coins");
  zen.mountainParent = &BuildMountains(root, kit, Vec3(0), 230, 18);
  // The two lists grow together so that one index picks a matching face and core; both variants
  // share the sand core.
  for (int v = 0; v < 2; ++v) {
    zen.texFace.push_back(MountainTexture(v));
    zen.texCore.push_back(art::SandTexture());
  }
}

}  // namespace content::maps
