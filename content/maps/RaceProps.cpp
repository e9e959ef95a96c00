#include "content/maps/RaceProps.h"

#include "content/GameLayers.h"
#include "content/maps/CenterBuild.h"
#include "content/maps/MapMeshes.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/TextMesh3D.h"
#include "game/objectives/Center.h"

namespace content::maps {

namespace {

using eng::Color;
using eng::Vec3;

// The feet spread from here to the places Pin::End gives them, both by 0.36
// along x, so the body sits over their midpoint.
const Vec3 kFoot1{0.503f, 0, -0.24f}, kFoot2{0.223f, 0, -0.24f};
const Vec3 kBodyCentre{0.363f, 0, -0.24f};

eng::MeshPtr PinBodyMesh(MapKit& kit) {
  return kit.Mesh("PinBody", [] {
    eng::MeshBuilder b;
    const Color yellow{1.0f, 0.84f, 0.18f, 1}, red{0.95f, 0.30f, 0.25f, 1}, dark{0.15f, 0.12f, 0.18f, 1};
    b.AddBox({0, 0.12f, 0}, {0.9f, 0.24f, 0.7f}, {0.35f, 0.35f, 0.42f, 1});
    b.Add(*Facet(*eng::CreateCylinderMesh(0.42f, 0.9f, 8), ""), eng::ComposeTRS({0, 0.69f, 0}), yellow);
    b.Add(*Facet(*eng::CreateCylinderMesh(0.45f, 0.16f, 8), ""), eng::ComposeTRS({0, 1.0f, 0}), red);
    b.Add(*Facet(*eng::CreateSphereMesh(0.42f, 8, 5), ""), eng::ComposeTRS({0, 1.3f, 0}), yellow);
    // The face looks along -z: a pin set into a generator slot (yaw 180) faces the runners.
    for (float x : {-0.15f, 0.15f}) b.AddBox({x, 1.36f, -0.38f}, {0.1f, 0.16f, 0.06f}, dark);
    b.AddBox({0, 1.18f, -0.39f}, {0.22f, 0.05f, 0.05f}, dark);
    b.AddBox({0, 1.78f, 0}, {0.12f, 0.26f, 0.12f}, red);
    return b.Build();
  });
}

eng::MeshPtr PinFootMesh(MapKit& kit) {
  return kit.Mesh("PinFoot", [] {
    eng::MeshBuilder b;
    b.AddBox({0, -0.45f, 0}, {0.14f, 0.9f, 0.14f}, {0.78f, 0.80f, 0.86f, 1});
    b.AddBox({0, -0.93f, -0.05f}, {0.24f, 0.12f, 0.34f}, {0.95f, 0.30f, 0.25f, 1});
    return b.Build();
  });
}

eng::MeshPtr FinishHouseMesh(MapKit& kit) {
  return kit.Mesh("FinishHouse", [] {
    eng::MeshBuilder b;
    const Color wall{1.0f, 0.78f, 0.86f, 1}, roof{0.55f, 0.35f, 0.90f, 1}, gold{1.0f, 0.84f, 0.2f, 1};
    b.AddBox({0, 3.2f, 0}, {8.0f, 6.4f, 8.0f}, wall);
    b.AddBox({0, 0.2f, 0}, {8.6f, 0.4f, 8.6f}, {0.80f, 0.72f, 0.78f, 1});
    b.AddCone({0, 8.4f, 0}, 6.4f, 4.0f, roof, 4, Vec3(0, 45, 0));
    // A checkered band over a tall doorway.
    for (int i = 0; i < 8; ++i)
      for (int r = 0; r < 2; ++r)
        b.AddBox({-3.5f + i, 5.35f + r * 0.5f, 4.03f}, {1.0f, 0.5f, 0.08f},
                 (i + r) % 2 ? Color{0.12f, 0.12f, 0.14f, 1} : Color::White());
    b.AddBox({0, 1.9f, 4.03f}, {2.6f, 3.8f, 0.1f}, {0.45f, 0.26f, 0.20f, 1});
    b.AddBox({0, 3.9f, 4.05f}, {3.0f, 0.3f, 0.12f}, gold);
    b.AddBox({0, 4.55f, 4.04f}, {5.6f, 1.1f, 0.1f}, Color::White());
    for (float x : {-2.8f, 2.8f}) b.AddBox({x, 2.6f, 4.03f}, {1.2f, 1.4f, 0.08f}, {0.55f, 0.82f, 0.98f, 1});
    // Flag on the roof's tip.
    b.AddCylinder({0, 12.5f, 0}, 0.12f, 4.0f, {0.9f, 0.9f, 0.92f, 1}, 6);
    b.AddBox({1.1f, 13.8f, 0}, {2.2f, 1.3f, 0.08f}, gold);
    return b.Build();
  });
}

}  // namespace

eng::MeshPtr CheckpointFlagMesh(MapKit& kit) {
  return kit.Mesh("CheckpointFlag", [] {
    eng::MeshBuilder b;
    b.AddCylinder({0, 2.25f, 0}, 0.12f, 4.5f, {0.95f, 0.95f, 0.98f, 1}, 6);
    for (int i = 0; i < 4; ++i)
      for (int r = 0; r < 2; ++r)
        b.AddBox({0.3f + i * 0.45f, 3.75f + r * 0.45f, 0}, {0.45f, 0.45f, 0.06f},
                 (i + r) % 2 ? Color{0.12f, 0.12f, 0.14f, 1} : Color::White());
    return b.Build();
  });
}

eng::Node& BuildPin(eng::Node& parent, MapKit& kit, Vec3 position, float yaw) {
  eng::Node& node = parent.CreateChild("Pin");
  node.SetLocalPosition(position);
  node.SetLocalEulerAngles({0, yaw, 0});
  auto& trigger = AddTriggerBox(node, layer::kItem, tag::kItem, {1.4f, 2.8f, 1.2f},
                                kBodyCentre + Vec3(0, 0.4f - kPinStandHeight / 2, 0));
  auto& pin = node.AddComponent<Pin>();
  pin.col = &trigger;
  AddProp(node, "Body", PinBodyMesh(kit), kit.Props(), kBodyCentre);
  pin.foot1 = &AddProp(node, "Foot1", PinFootMesh(kit), kit.Props(), kFoot1);
  pin.foot2 = &AddProp(node, "Foot2", PinFootMesh(kit), kit.Props(), kFoot2);
  return node;
}

eng::Node& BuildFinishHouse(eng::Node& parent, MapKit& kit, Vec3 position, float yaw) {
  eng::Node& house = AddProp(parent, "HouseFinish", FinishHouseMesh(kit), kit.Props(), position, yaw);
  AddSolidBox(house, layer::kObstacle, {2 * kFinishHouseHalf, 7.0f, 2 * kFinishHouseHalf}, {0, 3.5f, 0});
  // The sign reads from the course: text faces -z, so it turns to face the door side.
  eng::Node& sign = house.CreateChild("Sign");
  sign.SetLocalPosition({0, 4.55f, 4.12f});
  sign.SetLocalEulerAngles({0, 180, 0});
  auto& text = sign.AddComponent<eng::TextMesh3D>();
  text.text = "FINISH";
  text.characterSize = 1.05f;
  text.color = {0.55f, 0.20f, 0.75f, 1};
  return house;
}

}  // namespace content::maps
