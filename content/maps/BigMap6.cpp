// The race map of mode 4: a walled course 30 wide that swings along
// x = -15.9 + 12 sin((54 - z) / 60) from the start pen down to the finish
// house, with lava strips, numbered standings checkpoints, the power-arch
// centre and the pins to deliver there.
#include <cmath>

#include "content/GameLayers.h"
#include "content/art/Textures.h"
#include "content/maps/CenterBuild.h"
#include "content/maps/MapMeshes.h"
#include "content/maps/MapParts.h"
#include "content/maps/MapTextures.h"
#include "content/maps/Maps.h"
#include "content/maps/RaceProps.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "game/stage/ZenMontain.h"

namespace content::maps {

namespace {

using eng::Vec3;

constexpr float kStartX = -15.9f, kPenFront = 42.0f, kTopZ = 70.5f, kEndZ = -345.0f;
constexpr float kWallOffset = kCourseHalfWidth + 0.5f, kGroundOffset = kCourseHalfWidth + 1.6f;
constexpr int kCheckpoints = 14;
constexpr float kFirstCheckpointZ = 34.0f, kCheckpointStep = 24.0f;
constexpr float kCenterZ = -150.0f;
// Between coin rows (which lie every 8 units from z 30) and clear of the patrol points.
const float kLavaZ[] = {-6, -46, -110, -166, -230, -286};
const float kPinZ[] = {18, -30, -70, -95, -130, -185, -210, -250, -300};

Vec3 OnCourse(float z, float offset = 0.0f, float y = 0.0f) { return {CourseCenterX(z) + offset, y, z}; }

// Direction of travel (towards the finish) at depth z.
Vec3 Heading(float z) {
  const Vec3 d = OnCourse(z - 1.0f) - OnCourse(z + 1.0f);
  return glm::normalize(d);
}

// The course floor: one strip of triangles following the centre line.
std::shared_ptr<eng::MeshData> Ribbon(float halfWidth, float top, float end, float step) {
  auto data = std::make_shared<eng::MeshData>();
  for (float z = top; z > end - step * 0.5f; z -= step) {
    const float zz = std::fmax(z, end);
    data->vertices.push_back(OnCourse(zz, -halfWidth));
    data->vertices.push_back(OnCourse(zz, halfWidth));
  }
  const uint32_t rows = static_cast<uint32_t>(data->vertices.size() / 2);
  for (uint32_t r = 0; r + 1 < rows; ++r) {
    const uint32_t a = r * 2, b = a + 1, c = a + 2, d = a + 3;
    // a, b: left and right at this depth; c, d one step further down the course.
    for (uint32_t i : {a, b, c, b, d, c}) data->indices.push_back(i);
  }
  return data;
}

void BuildGround(eng::Node& root, MapKit& kit) {
  eng::Node& ground = root.CreateChild("Ground");
  ground.layer = layer::kGround;
  ground.AddComponent<eng::MeshCollider>(Ribbon(kGroundOffset, kTopZ + 1.5f, kEndZ - 1.5f, 5.0f));
  eng::Node& grass = BuildGrass(ground, kit, {500, 720});
  grass.SetLocalPosition({-16, -0.01f, -140});
}

void BuildTrack(eng::Node& root, MapKit& kit) {
  eng::Node& course = root.CreateChild("Course");
  auto strip = Ribbon(kCourseHalfWidth, kTopZ, kEndZ, 5.0f);
  auto mesh = std::make_shared<eng::Mesh>();
  mesh->name = "Track";
  for (size_t i = 0; i < strip->vertices.size(); ++i) {
    const Vec3 p = strip->vertices[i];
    mesh->vertices.push_back({p, {0, 1, 0}, {i % 2 ? 1.0f : 0.0f, -p.z / 12.0f}, eng::Color::White()});
  }
  mesh->indices = strip->indices;
  mesh->Touch();
  AddProp(course, "Track", mesh, kit.Textured("Track", TrackTexture()), {0, 0.01f, 0});
  // Checker bands mark the start line and the finish line.
  auto line = kit.Textured("CheckerLine", CheckerLineTexture(), {1, 1});
  for (float z : {kPenFront - 3.0f, kFinishZ + 16.0f})
    AddProp(course, "Line", GroundQuad("StartLine", {2 * kCourseHalfWidth, 2.0f}, {15, 1}), line, OnCourse(z, 0, 0.03f),
            YawOf(Heading(z)));
}

void BuildWalls(eng::Node& root, MapKit& kit) {
  eng::Node& walls = root.CreateChild("Walls");
  const auto red = BlockMesh(kit, "BarrierRed", {0.95f, 0.30f, 0.30f, 1}, {1.0f, 0.55f, 0.50f, 1});
  const auto white = BlockMesh(kit, "BarrierWhite", {0.97f, 0.97f, 0.97f, 1}, {1, 1, 1, 1});
  constexpr float kStep = 10.0f, kHeight = 2.2f;
  int k = 0;
  for (float z = kTopZ; z > kEndZ + 0.01f; z -= kStep, ++k) {
    const float z2 = std::fmax(z - kStep, kEndZ);
    for (float side : {-1.0f, 1.0f}) {
      const Vec3 a = OnCourse(z, side * kWallOffset), b = OnCourse(z2, side * kWallOffset);
      const Vec3 d = b - a;
      eng::Node& w =
          AddProp(walls, "Wall", (k % 2) ? red : white, kit.Props(), (a + b) * 0.5f + Vec3(0, kHeight / 2, 0),
                  YawOf(d) - 90, {glm::length(d) + 0.6f, kHeight, 1.0f});
      AddSolidBox(w, layer::kObstacle, Vec3(1.0f));
    }
  }
  for (float z : {kTopZ + 0.5f, kEndZ - 0.5f}) {
    eng::Node& w = AddProp(walls, "EndWall", red, kit.Props(), OnCourse(z, 0, kHeight / 2), 0,
                           {2 * kWallOffset + 1.0f, kHeight, 1.0f});
    AddSolidBox(w, layer::kObstacle, Vec3(1.0f));
  }
}

void BuildCheckpoints(eng::Node& root, MapKit& kit) {
  eng::Node& checkpoints = root.CreateChild("Checkpoints");
  auto flagMesh = CheckpointFlagMesh(kit);
  for (int k = 1; k <= kCheckpoints; ++k) {
    const float z = kFirstCheckpointZ - kCheckpointStep * (k - 1);
    eng::Node& cp = checkpoints.CreateChild(std::to_string(k));
    cp.SetLocalPosition(OnCourse(z));
    cp.SetLocalEulerAngles({0, YawOf(Heading(z)), 0});
    // Wider than the course so no runner slips past along a wall.
    AddTriggerBox(cp, layer::kTrigger, tag::kRank, {2 * kWallOffset + 2.0f, 6.0f, 2.0f}, {0, 3.0f, 0});
    for (float side : {-1.0f, 1.0f})
      AddProp(cp, "Flag", flagMesh, kit.Props(), {side * (kWallOffset + 0.2f), 0, 0}, side > 0 ? 180 : 0);
  }
}

void BuildLava(eng::Node& root, MapKit& kit) {
  eng::Node& lava = root.CreateChild("Lava");
  int i = 0;
  for (float z : kLavaZ) {
    // Strips alternate sides and leave a 13-unit gap to run through; they lie
    // square to z so they stay between the coin rows.
    const float side = (i++ % 2) ? 1.0f : -1.0f;
    BuildLavaPool(lava, kit, OnCourse(z, side * 6.5f), {17.0f, 4.0f});
  }
}

void BuildPins(eng::Node& root, MapKit& kit) {
  eng::Node& pins = root.CreateChild("Pins");
  int i = 0;
  for (float z : kPinZ) {
    const float side = (i % 2) ? 8.0f : -8.0f;
    BuildPin(pins, kit, OnCourse(z, side, kPinStandHeight), Scatter(i, 31) * 360);
    ++i;
  }
}

void BuildDressing(eng::Node& root, MapKit& kit, ZenMontain& zen) {
  eng::Node& dressing = root.CreateChild("Dressing");
  for (float z : {37.0f, 24.0f})
    zen.listDirection.push_back(
        &BuildGroundArrow(dressing, kit, OnCourse(z, 0, 0.06f), YawOf(Heading(z)), {3.2f, 5.0f}));
  // Trees and bushes line the course outside its walls.
  int i = 0;
  for (float z = kTopZ; z > kEndZ; z -= 11.0f)
    for (float side : {-1.0f, 1.0f}) {
      ++i;
      const float offset = side * (21.0f + Scatter(i, 41) * 14.0f);
      const Vec3 at = OnCourse(z + Scatter(i, 43) * 6, offset);
      if (Scatter(i, 42) < 0.2f)
        AddProp(dressing, "Bush", BushMesh(kit), kit.Props(), at, Scatter(i, 44) * 360);
      else
        BuildScenery(dressing, at, Scatter(i, 44) * 360, 1.0f + Scatter(i, 45) * 0.6f,
                     static_cast<int>(Scatter(i, 46) * 3));
    }
  for (int h = 0; h < 8; ++h) {
    const float z = 20.0f - h * 48.0f, side = h % 2 ? 1.0f : -1.0f;
    BuildHouseModel(dressing, OnCourse(z, side * 46.0f), side > 0 ? -90 : 90, h % 3);
  }
}

}  // namespace

float CourseCenterX(float z) { return kStartX + 12.0f * std::sin(std::fmax(0.0f, 54.0f - z) / 60.0f); }

void BuildBigMap6(eng::Node& root) {
  MapKit kit;
  auto& zen = root.AddComponent<ZenMontain>();
  BuildGround(root, kit);                         // 0
  BuildTrack(root, kit);                          // 1
  BuildWalls(root, kit);                          // 2
  eng::Node& pen = root.CreateChild("StartPen");  // 3
  pen.SetLocalPosition(OnCourse(58));
  AddProp(pen, "PenFloor", GroundQuad("PenFloor", {28, 24}, {28 / 6.0f, 24 / 6.0f}),
          kit.Textured("PenPaving", PavingTexture(), {1, 1}, {1.0f, 0.86f, 0.66f, 1}), {0, 0.02f, 0});
  // Square to z like the wall offsets, so its ends sit in the walls.
  zen.doorCheckPoint = &BuildStartGate(root, kit, OnCourse(kPenFront), 0, 2 * kWallOffset + 0.4f);  // 4
  zen.center = &BuildCenter(root, kit, CenterStyle::Course, OnCourse(kCenterZ), YawOf(-Heading(kCenterZ)),
                            2 * kWallOffset);                                                     // 5
  BuildCheckpoints(root, kit);                                                                    // 6
  BuildLava(root, kit);                                                                           // 7
  zen.houseFinish = &BuildFinishHouse(root, kit, OnCourse(kFinishZ), YawOf(-Heading(kFinishZ)));  // 8
  root.CreateChild("Coins");                                                                      // 9: the coin parent
  BuildPins(root, kit);                                                                           // 10
  BuildDressing(root, kit, zen);                                                                  // 11
  zen.mountainParent = &BuildMountains(root, kit, OnCourse(-140), 300, 20);                       // 12
  for (int v = 0; v < 2; ++v) {
    zen.texFace.push_back(MountainTexture(v));
    zen.texCore.push_back(art::SandTexture());
  }
}

}  // namespace content::maps
