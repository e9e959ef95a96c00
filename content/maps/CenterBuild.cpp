/*
 * Assembles a delivery centre under one node that carries the trigger box and the Center
 * component. BuildCenter either sets shelf and generator on the ground as separate solid props, or
 * hangs both on an arch over a pad. Each branch leaves a shelf node, a list of hole positions and
 * a generator; the shared tail turns the holes into child nodes and links both displays to the
 * Center. The hole positions repeat numbers used in the meshes, so drawn sockets and nodes have to
 * be changed together.
 */
#include "content/maps/CenterBuild.h"

#include <cmath>

#include "content/GameLayers.h"
#include "content/art/Models.h"
#include "content/maps/MapMeshes.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "game/objectives/Center.h"

namespace content::maps {

namespace {

using eng::Color;
using eng::Vec3;

const Color kHole{0.16f, 0.16f, 0.22f, 1};

eng::MeshPtr ShelfMesh(MapKit& kit) {
  return kit.Mesh("CenterShelf", [] {
    eng::MeshBuilder b;
    const Color wood{0.82f, 0.58f, 0.34f, 1}, frame{0.55f, 0.34f, 0.20f, 1};
    b.AddBox({0, 1.5f, 0}, {5.6f, 2.6f, 0.9f}, wood);
    b.AddBox({0, 2.9f, 0}, {6.0f, 0.25f, 1.1f}, frame);
    b.AddBox({0, 0.1f, 0}, {6.0f, 0.2f, 1.1f}, frame);
    // The panel's front is at z 0.45 and the sockets reach from 0.37 to 0.47, so they stand out by
    // 0.02 instead of being buried. BuildCenter repeats this grid for the hole nodes.
    for (int r = 0; r < 2; ++r)
      for (int c = 0; c < 7; ++c)
        b.AddCylinder({-2.25f + c * 0.75f, 1.0f + r * 1.0f, 0.42f}, 0.28f, 0.1f, kHole, 8, Vec3(90, 0, 0));
    return b.Build();
  });
}

eng::MeshPtr ArchMesh(MapKit& kit, float span) {
  // The key holds only the whole part of span, so within one kit 31.0 and 31.6 would share
  // whichever arch was built first.
  return kit.Mesh("PowerArch" + std::to_string(static_cast<int>(span)), [span] {
    eng::MeshBuilder b;
    const Color pillar{0.36f, 0.60f, 0.95f, 1}, beam{1.0f, 0.82f, 0.20f, 1};
    // Pillar centres stand 2 beyond the clear span. For span 31 that is x 17.5, and the 2.4 wide
    // pillars have their inner faces at 16.3. The pillar colliders in BuildCenter use the same
    // sum.
    const float x = span / 2 + 2.0f;
    for (float s : {-1.0f, 1.0f}) {
      b.AddBox({s * x, 4.5f, 0}, {2.4f, 9.0f, 2.4f}, pillar);
      b.AddBox({s * x, 9.3f, 0}, {2.8f, 0.6f, 2.8f}, beam);
    }
    b.AddBox({0, 8.0f, 0}, {2 * x, 1.6f, 1.6f}, beam);
    b.AddBox({0, 7.1f, 0.2f}, {2 * x - 3.0f, 0.3f, 1.6f}, {0.95f, 0.45f, 0.25f, 1});
    // The shelf's 14 holes show as sockets in the beam's front.
    for (int i = 0; i < 14; ++i) b.AddCylinder({-9.75f + i * 1.5f, 8.0f, 0.82f}, 0.3f, 0.1f, kHole, 8, Vec3(90, 0, 0));
    return b.Build();
  });
}

eng::MeshPtr PadMesh(MapKit& kit) {
  return kit.Mesh("CenterPad", [] {
    eng::MeshBuilder b;
    b.Add(*Facet(*eng::CreateCylinderMesh(4.2f, 0.1f, 16), ""), eng::ComposeTRS({0, 0.05f, 0}),
          {1.0f, 0.86f, 0.30f, 1});
    // Spans y 0.08 to 0.14: it overlaps the 0.1 high disc below and rises 0.04 above it, so the
    // two tops do not coincide.
    b.Add(*Facet(*eng::CreateCylinderMesh(3.2f, 0.06f, 16), ""), eng::ComposeTRS({0, 0.11f, 0}),
          {1.0f, 0.97f, 0.75f, 1});
    return b.Build();
  });
}

// Display places as empty child nodes (the centre puts delivered items there).
std::vector<eng::Node*> Places(eng::Node& parent, const char* name, const std::vector<Vec3>& at) {
  // Output order follows the input, so entry i is the node whose name ends in i.
  std::vector<eng::Node*> out;
  for (size_t i = 0; i < at.size(); ++i) {
    eng::Node& n = parent.CreateChild(name + std::to_string(i));
    n.SetLocalPosition(at[i]);
    out.push_back(&n);
  }
  return out;
}

// The shared generator model with its nine slots; a delivered pin's origin
// stands kPinStandHeight above what it stands on, so each battery slot is a
// node that far above the model's slot.
Generator& BuildGenerator(eng::Node& parent, Vec3 position, float yaw) {
  eng::Node& node = parent.CreateChild("Generator");
  node.SetLocalPosition(position);
  node.SetLocalEulerAngles({0, yaw, 0});
  // The model comes first because the loop below looks up its slot nodes by name. A slot that is
  // not found is skipped, which shortens batterySlots and moves later slots down an index.
  art::BuildGenerator(node);
  auto& generator = node.AddComponent<Generator>();
  for (int i = 0; i < 9; ++i)
    if (eng::Node* seat = node.Find("Slot" + std::to_string(i)))
      generator.batterySlots.push_back(Places(*seat, "Battery", {{0, kPinStandHeight, 0}}).front());
  return generator;
}

// The shared centre platform, walkable: its raised pad is a mesh floor.
void BuildPlatform(eng::Node& parent) {
  eng::Node& node = parent.CreateChild("Platform");
  const art::ModelInfo info = art::BuildDeliveryCentre(node);
  const eng::Mesh& pad = *info.main->mesh;
  eng::Node& floor = info.main->node();
  std::vector<Vec3> vertices;
  for (const eng::MeshVertex& v : pad.vertices) vertices.push_back(v.position);
  floor.layer = layer::kGround;
  // The vertices are passed on untransformed, which fits because the collider sits on the very
  // node that draws the pad.
  floor.AddComponent<eng::MeshCollider>().SetMesh(std::move(vertices), pad.indices);
  // The display board behind the pad.
  eng::Node& board = node.CreateChild("BoardBlock");
  // A node of its own, since AddSolidBox overwrites the node's layer. Height 4.8 centred at 2.4
  // puts the foot at y 0.
  AddSolidBox(board, layer::kObstacle, {6.0f, 4.8f, 0.6f}, {0, 2.4f, -4.6f});
}

}  // namespace

Center& BuildCenter(eng::Node& parent, MapKit& kit, CenterStyle style, Vec3 position, float yaw, float span) {
  eng::Node& node = parent.CreateChild("Center");
  node.SetLocalPosition(position);
  node.SetLocalEulerAngles({0, yaw, 0});
  // This sets layer and tag on the Center node itself, so the solid boxes below go on child nodes
  // with their own layer.
  AddTriggerBox(node, layer::kTrigger, tag::kCenter, {kCenterTriggerSide, kCenterTriggerHeight, kCenterTriggerSide},
                {0, kCenterTriggerHeight / 2, 0});
  // The display pointers are filled in only at the end of this function, after both displays
  // exist.
  Center& center = node.AddComponent<Center>();

  std::vector<Vec3> holes;
  eng::Node* shelfNode = nullptr;
  Generator* generator = nullptr;
  if (style == CenterStyle::Plaza) {
    BuildPlatform(node);
    // Yaw 50 here and -50 for the generator turn the two fronts inwards, towards the space before
    // the platform.
    shelfNode = &AddProp(node, "ShelfCapacitor", ShelfMesh(kit), kit.Props(), {-7.5f, 0, -4}, 50);
    AddSolidBox(*shelfNode, layer::kObstacle, {6.0f, 3.0f, 1.1f}, {0, 1.5f, 0});
    // Same grid as ShelfMesh, at z 0.5 just in front of the sockets. The lower row comes first:
    // hole 7 is r 1, c 0, at (-2.25, 2.0, 0.5).
    for (int r = 0; r < 2; ++r)
      for (int c = 0; c < 7; ++c) holes.push_back({-2.25f + c * 0.75f, 1.0f + r * 1.0f, 0.5f});
    generator = &BuildGenerator(node, {7.5f, 0, -4}, -50);
    AddSolidBox(generator->node(), layer::kObstacle, {6.4f, 2.8f, 2.0f}, {0, 1.4f, -0.2f});
  } else {
    AddProp(node, "Platform", PadMesh(kit), kit.Props(), Vec3(0));
    // The arch carries both displays; only its pillars, beyond the course walls, are solid.
    eng::Node& arch = AddProp(node, "Arch", ArchMesh(kit, span), kit.Props(), Vec3(0));
    for (float s : {-1.0f, 1.0f}) {
      eng::Node& pillar = arch.CreateChild("Pillar");
      AddSolidBox(pillar, layer::kObstacle, {2.4f, 9.0f, 2.4f}, {s * (span / 2 + 2.0f), 4.5f, 0});
    }
    shelfNode = &arch.CreateChild("ShelfCapacitor");
    // One row matching the arch's sockets, from x -9.75 to 9.75. The shelf node has no offset, so
    // these are arch coordinates.
    for (int i = 0; i < 14; ++i) holes.push_back({-9.75f + i * 1.5f, 8.0f, 0.9f});
    // Delivered pins stand in the generator on top of the beam, seen from afar.
    generator = &BuildGenerator(arch, {0, 8.8f, 0}, 0);
  }
  // Both branches set shelfNode and generator, so neither is null here.
  auto& shelf = shelfNode->AddComponent<ShelfCapacitor>();
  shelf.holeCapacitor = Places(*shelfNode, "Hole", holes);
  center.shelfCapacitor = &shelf;
  center.generator = generator;
  return center;
}

}  // namespace content::maps
