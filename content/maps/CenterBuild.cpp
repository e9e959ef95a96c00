#include "content/maps/CenterBuild.h"

#include <cmath>

#include "content/GameLayers.h"
#include "content/maps/MapMeshes.h"
#include "engine/render/MeshBuilder.h"
#include "game/objectives/Center.h"

namespace content::maps {

namespace {

using eng::Color;
using eng::Vec3;

const Color kHole{0.16f, 0.16f, 0.22f, 1};

eng::MeshPtr DaisMesh(MapKit& kit) {
  return kit.Mesh("CenterDais", [] {
    eng::MeshBuilder b;
    b.Add(*Facet(*eng::CreateCylinderMesh(5.4f, 0.16f, 16), ""), eng::ComposeTRS({0, 0.08f, 0}),
          {1.0f, 0.86f, 0.42f, 1});
    b.Add(*Facet(*eng::CreateCylinderMesh(4.4f, 0.1f, 16), ""), eng::ComposeTRS({0, 0.17f, 0}),
          {1.0f, 0.96f, 0.80f, 1});
    // A straw nest holds the egg pile (3 x 3 cells of 1.22 around the centre).
    for (int i = 0; i < 14; ++i) {
      const float a = i * 2 * eng::kPi / 14;
      b.AddBox({std::sin(a) * 2.55f, 0.42f, std::cos(a) * 2.55f}, {1.3f, 0.5f, 0.6f},
               i % 2 ? Color{0.86f, 0.68f, 0.34f, 1} : Color{0.78f, 0.58f, 0.28f, 1}, Vec3(0, a * eng::kRad2Deg + 90, 0));
    }
    return b.Build();
  });
}

eng::MeshPtr ShelfMesh(MapKit& kit) {
  return kit.Mesh("CenterShelf", [] {
    eng::MeshBuilder b;
    const Color wood{0.82f, 0.58f, 0.34f, 1}, frame{0.55f, 0.34f, 0.20f, 1};
    b.AddBox({0, 1.5f, 0}, {5.6f, 2.6f, 0.9f}, wood);
    b.AddBox({0, 2.9f, 0}, {6.0f, 0.25f, 1.1f}, frame);
    b.AddBox({0, 0.1f, 0}, {6.0f, 0.2f, 1.1f}, frame);
    for (int r = 0; r < 2; ++r)
      for (int c = 0; c < 7; ++c)
        b.AddCylinder({-2.25f + c * 0.75f, 1.0f + r * 1.0f, 0.42f}, 0.28f, 0.1f, kHole, 8, Vec3(90, 0, 0));
    return b.Build();
  });
}

eng::MeshPtr GeneratorMesh(MapKit& kit) {
  return kit.Mesh("CenterGenerator", [] {
    eng::MeshBuilder b;
    b.AddBox({0, 1.1f, 0}, {3.0f, 2.2f, 2.4f}, {0.36f, 0.60f, 0.95f, 1});
    b.AddBox({0, 2.28f, 0}, {3.2f, 0.16f, 2.6f}, {1.0f, 0.82f, 0.20f, 1});
    b.AddBox({0, 1.1f, 1.22f}, {1.6f, 0.9f, 0.06f}, {0.9f, 1.0f, 0.6f, 1});
    for (int i = 0; i < 9; ++i) b.AddBox({-0.8f + (i % 3) * 0.8f, 2.42f, -0.8f + (i / 3) * 0.8f}, {0.5f, 0.12f, 0.5f}, kHole);
    return b.Build();
  });
}

eng::MeshPtr ArchMesh(MapKit& kit, float span) {
  return kit.Mesh("PowerArch" + std::to_string(static_cast<int>(span)), [span] {
    eng::MeshBuilder b;
    const Color pillar{0.36f, 0.60f, 0.95f, 1}, beam{1.0f, 0.82f, 0.20f, 1};
    const float x = span / 2 + 2.0f;
    for (float s : {-1.0f, 1.0f}) {
      b.AddBox({s * x, 4.5f, 0}, {2.4f, 9.0f, 2.4f}, pillar);
      b.AddBox({s * x, 9.3f, 0}, {2.8f, 0.6f, 2.8f}, beam);
    }
    b.AddBox({0, 8.0f, 0}, {2 * x, 1.6f, 1.6f}, beam);
    b.AddBox({0, 7.1f, 0.2f}, {2 * x - 3.0f, 0.3f, 1.6f}, {0.95f, 0.45f, 0.25f, 1});
    for (int i = 0; i < 9; ++i) b.AddBox({-8.0f + i * 2.0f, 8.9f, 0}, {0.9f, 0.2f, 0.9f}, kHole);
    // The shelf's 14 holes show as sockets in the beam's front.
    for (int i = 0; i < 14; ++i)
      b.AddCylinder({-9.75f + i * 1.5f, 8.0f, 0.82f}, 0.3f, 0.1f, kHole, 8, Vec3(90, 0, 0));
    return b.Build();
  });
}

eng::MeshPtr PadMesh(MapKit& kit) {
  return kit.Mesh("CenterPad", [] {
    eng::MeshBuilder b;
    b.Add(*Facet(*eng::CreateCylinderMesh(4.2f, 0.1f, 16), ""), eng::ComposeTRS({0, 0.05f, 0}),
          {1.0f, 0.86f, 0.30f, 1});
    b.Add(*Facet(*eng::CreateCylinderMesh(3.2f, 0.06f, 16), ""), eng::ComposeTRS({0, 0.11f, 0}),
          {1.0f, 0.97f, 0.75f, 1});
    return b.Build();
  });
}

// Display places as empty child nodes (the centre puts delivered items there).
std::vector<eng::Node*> Places(eng::Node& parent, const char* name, const std::vector<Vec3>& at) {
  std::vector<eng::Node*> out;
  for (size_t i = 0; i < at.size(); ++i) {
    eng::Node& n = parent.CreateChild(name + std::to_string(i));
    n.SetLocalPosition(at[i]);
    out.push_back(&n);
  }
  return out;
}

}  // namespace

Center& BuildCenter(eng::Node& parent, MapKit& kit, CenterStyle style, Vec3 position, float yaw, float span) {
  eng::Node& node = parent.CreateChild("Center");
  node.SetLocalPosition(position);
  node.SetLocalEulerAngles({0, yaw, 0});
  AddTriggerBox(node, layer::kTrigger, tag::kCenter, {kCenterTriggerSide, kCenterTriggerHeight, kCenterTriggerSide},
                {0, kCenterTriggerHeight / 2, 0});
  Center& center = node.AddComponent<Center>();

  std::vector<Vec3> holes, slots;
  eng::Node* shelfNode = nullptr;
  eng::Node* generatorNode = nullptr;
  if (style == CenterStyle::Plaza) {
    AddProp(node, "Platform", DaisMesh(kit), kit.Props(), Vec3(0));
    shelfNode = &AddProp(node, "ShelfCapacitor", ShelfMesh(kit), kit.Props(), {-6, 0, -6}, 40);
    AddSolidBox(*shelfNode, layer::kObstacle, {6.0f, 3.0f, 1.1f}, {0, 1.5f, 0});
    for (int r = 0; r < 2; ++r)
      for (int c = 0; c < 7; ++c) holes.push_back({-2.25f + c * 0.75f, 1.0f + r * 1.0f, 0.5f});
    generatorNode = &AddProp(node, "Generator", GeneratorMesh(kit), kit.Props(), {6, 0, -6}, -40);
    AddSolidBox(*generatorNode, layer::kObstacle, {3.2f, 2.4f, 2.6f}, {0, 1.2f, 0});
    for (int i = 0; i < 9; ++i)
      slots.push_back({-0.8f + (i % 3) * 0.8f, 2.48f + kPinStandHeight, -0.8f + (i / 3) * 0.8f});
  } else {
    AddProp(node, "Platform", PadMesh(kit), kit.Props(), Vec3(0));
    // The arch carries both displays; only its pillars, beyond the course walls, are solid.
    eng::Node& arch = AddProp(node, "Arch", ArchMesh(kit, span), kit.Props(), Vec3(0));
    for (float s : {-1.0f, 1.0f}) {
      eng::Node& pillar = arch.CreateChild("Pillar");
      AddSolidBox(pillar, layer::kObstacle, {2.4f, 9.0f, 2.4f}, {s * (span / 2 + 2.0f), 4.5f, 0});
    }
    shelfNode = &arch.CreateChild("ShelfCapacitor");
    for (int i = 0; i < 14; ++i) holes.push_back({-9.75f + i * 1.5f, 8.0f, 0.9f});
    generatorNode = &arch.CreateChild("Generator");
    for (int i = 0; i < 9; ++i) slots.push_back({-8.0f + i * 2.0f, 9.0f + kPinStandHeight, 0});
  }
  auto& shelf = shelfNode->AddComponent<ShelfCapacitor>();
  shelf.holeCapacitor = Places(*shelfNode, "Hole", holes);
  auto& generator = generatorNode->AddComponent<Generator>();
  generator.batterySlots = Places(*generatorNode, "Slot", slots);
  center.shelfCapacitor = &shelf;
  center.generator = &generator;
  return center;
}

}  // namespace content::maps
