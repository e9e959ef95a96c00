/*
 * Builds the race's pins, finish house and checkpoint flags. The pin and the house take their look
 * from the shared art models and size their colliders from the footprint those return, so the
 * model must be built before its box. The flag is a bare mesh handed to MapKit under a key.
 */
#include "content/maps/RaceProps.h"

#include "content/GameLayers.h"
#include "content/art/Models.h"
#include "content/maps/CenterBuild.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshBuilder.h"
#include "game/objectives/Center.h"

namespace content::maps {

namespace {

using eng::Color;
using eng::Vec3;

// The shared pin is small for a course 30 wide; this size reads from afar.
constexpr float kPinScale = 1.6f;

}  // namespace

eng::MeshPtr CheckpointFlagMesh(MapKit& kit) {
  return kit.Mesh("CheckpointFlag", [] {
    eng::MeshBuilder b;
    b.AddCylinder({0, 2.25f, 0}, 0.12f, 4.5f, {0.95f, 0.95f, 0.98f, 1}, 6);
    // Cells sit 0.45 apart and are 0.45 wide, so they meet without gaps. The first starts at x
    // 0.075, inside the pole's 0.12 radius, which joins cloth to pole.
    for (int i = 0; i < 4; ++i)
      for (int r = 0; r < 2; ++r)
        b.AddBox({0.3f + i * 0.45f, 3.75f + r * 0.45f, 0}, {0.45f, 0.45f, 0.06f},
                 (i + r) % 2 ? Color{0.12f, 0.12f, 0.14f, 1} : Color::White());
    return b.Build();
  });
}

eng::Node& BuildPin(eng::Node& parent, MapKit&, Vec3 position, float yaw) {
  eng::Node& node = parent.CreateChild("Pin");
  node.SetLocalPosition(position);
  node.SetLocalEulerAngles({0, yaw, 0});
  // The model stands on its own origin, which is kPinStandHeight below the pin's.
  eng::Node& model = node.CreateChild("Model");
  model.SetLocalPosition({0, -kPinStandHeight, 0});
  model.SetLocalScale(Vec3(kPinScale));
  const art::ModelInfo info = art::BuildPin(model);
  // The footprint is in the model's own units, but the trigger goes on the unscaled pin node, so
  // it is scaled here by hand.
  const Vec3 half = info.footprint.halfExtents * kPinScale, centre = info.footprint.center * kPinScale;
  // Thin pins still get a trigger 1.4 wide: a half width of 0.3 scales to 0.48, or 0.96 across,
  // and is raised to 1.4. The centre drops by kPinStandHeight just as the model does.
  auto& trigger = AddTriggerBox(node, layer::kItem, tag::kItem,
                                {std::fmax(1.4f, 2 * half.x), 2 * half.y, std::fmax(1.4f, 2 * half.z)},
                                centre - Vec3(0, kPinStandHeight, 0));
  auto& pin = node.AddComponent<Pin>();
  pin.col = &trigger;
  pin.foot1 = model.Find("foot1");
  pin.foot2 = model.Find("foot2");
  return node;
}

eng::Node& BuildFinishHouse(eng::Node& parent, MapKit&, Vec3 position, float yaw) {
  eng::Node& house = parent.CreateChild("HouseFinish");
  house.SetLocalPosition(position);
  house.SetLocalEulerAngles({0, yaw, 0});
  const art::Footprint f = art::BuildFinishHouse(house).footprint;
  // Width and depth follow the model, while the height is fixed at 8; the centre at 4 puts the
  // base on the ground.
  AddSolidBox(house, layer::kObstacle, {2 * f.halfExtents.x, 8.0f, 2 * f.halfExtents.z},
              {f.center.x, 4.0f, f.center.z});
  return house;
}

}  // namespace content::maps
