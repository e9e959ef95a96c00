#include "content/maps/MapParts.h"

#include <cmath>

#include "content/GameLayers.h"
#include "content/maps/MapMeshes.h"
#include "content/art/Textures.h"
#include "content/maps/MapTextures.h"
#include "content/maps/StageDressing.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"

namespace content::maps {

namespace {

using eng::Color;
using eng::Vec3;

// Lava tiles its texture by local scale / 500 (see Lava), so the quad's UVs
// span 100 to give one tile every 5 world units whatever the pool's size.
constexpr float kLavaUvSpan = 100.0f;

eng::MeshPtr LavaQuad(MapKit& kit) {
  return kit.Mesh("LavaQuad", [] {
    auto m = std::make_shared<eng::Mesh>();
    const Vec3 n(0, 0, -1);
    m->vertices = {{{-0.5f, -0.5f, 0}, n, {0, 0}, Color::White()},
                   {{0.5f, -0.5f, 0}, n, {kLavaUvSpan, 0}, Color::White()},
                   {{0.5f, 0.5f, 0}, n, {kLavaUvSpan, kLavaUvSpan}, Color::White()},
                   {{-0.5f, 0.5f, 0}, n, {0, kLavaUvSpan}, Color::White()}};
    // Facing -z: cross(b - a, c - a) points to -z.
    m->indices = {0, 2, 1, 0, 3, 2};
    m->Touch();
    return m;
  });
}

eng::MeshPtr GateMesh(MapKit& kit, float width) {
  return kit.Mesh("StartGate" + std::to_string(static_cast<int>(width * 10)), [width] {
    eng::MeshBuilder b;
    const Color red{0.95f, 0.25f, 0.25f, 1}, white{1, 1, 1, 1}, post{0.25f, 0.25f, 0.32f, 1};
    const int pieces = std::max(2, static_cast<int>(std::round(width / 1.6f)));
    const float step = width / pieces;
    for (int row = 0; row < 2; ++row)
      for (int i = 0; i < pieces; ++i)
        b.AddBox({-width / 2 + (i + 0.5f) * step, 0.9f + row * 1.3f, 0}, {step, 0.9f, 0.5f},
                 (i + row) % 2 ? red : white);
    for (float x : {-width / 2, 0.0f, width / 2}) b.AddBox({x, 1.6f, 0}, {0.7f, 3.2f, 0.7f}, post);
    for (float x : {-width / 2, width / 2}) b.AddSphere({x, 3.45f, 0}, 0.5f, {1.0f, 0.85f, 0.2f, 1}, 8);
    return b.Build();
  });
}

eng::MeshPtr RimMesh(MapKit& kit, eng::Vec2 size) {
  return kit.Mesh("LavaRim" + std::to_string(static_cast<int>(size.x * 10)) + "x" +
                      std::to_string(static_cast<int>(size.y * 10)),
                  [size] {
                    eng::MeshBuilder b;
                    const Color crust{0.36f, 0.26f, 0.24f, 1}, light{0.48f, 0.36f, 0.32f, 1};
                    const float w = 0.7f;
                    b.AddBox({0, 0.1f, size.y / 2 + w / 2}, {size.x + 2 * w, 0.25f, w}, crust);
                    b.AddBox({0, 0.1f, -size.y / 2 - w / 2}, {size.x + 2 * w, 0.25f, w}, crust);
                    b.AddBox({size.x / 2 + w / 2, 0.1f, 0}, {w, 0.25f, size.y}, light);
                    b.AddBox({-size.x / 2 - w / 2, 0.1f, 0}, {w, 0.25f, size.y}, light);
                    return b.Build();
                  });
}

}  // namespace

float Scatter(int i, int salt) {
  uint32_t h = static_cast<uint32_t>(i) * 2654435761u ^ static_cast<uint32_t>(salt) * 40503u;
  h ^= h >> 15;
  h *= 2246822519u;
  h ^= h >> 13;
  return (h & 0xFFFFFF) / 16777216.0f;
}

eng::Node& BuildStartGate(eng::Node& parent, MapKit& kit, Vec3 position, float yaw, float width) {
  eng::Node& gate = AddProp(parent, "DoorCheckPoint", GateMesh(kit, width), kit.Props(), position, yaw);
  AddSolidBox(gate, layer::kDefault, {width + 0.6f, 3.6f, 0.8f}, {0, 1.8f, 0});
  return gate;
}

eng::Node& BuildFence(eng::Node& parent, MapKit& kit, Vec3 a, Vec3 b) {
  const Vec3 d = b - a;
  const float length = glm::length(d);
  eng::Node& fence = AddProp(parent, "Fence", FenceMesh(kit, length), kit.Props(), (a + b) * 0.5f, YawOf(d) - 90.0f);
  AddSolidBox(fence, layer::kObstacle, {length + 0.4f, 2.4f, 0.6f}, {0, 1.2f, 0});
  return fence;
}

eng::Node& BuildLavaPool(eng::Node& parent, MapKit& kit, Vec3 centre, eng::Vec2 size, float yaw) {
  eng::Node& pool = parent.CreateChild("LavaPool");
  pool.SetLocalPosition(centre);
  pool.SetLocalEulerAngles({0, yaw, 0});
  AddProp(pool, "Rim", RimMesh(kit, size), kit.Props(), Vec3(0));
  auto material = kit.Textured("Lava", art::LavaTexture());
  material->emission = {0.25f, 0.06f, 0.0f, 0};
  eng::Node& lava = AddProp(pool, "Lava", LavaQuad(kit), material, {0, 0.03f, 0});
  // Lying flat: the quad's y axis runs along the pool's z, its face up.
  lava.SetLocalEulerAngles({90, 0, 0});
  lava.SetLocalScale({size.x, size.y, 1});
  lava.tag = tag::kLava;
  // Solid, so characters meet it as a collision; its top is the lava surface.
  AddSolidBox(lava, layer::kTrigger, {1, 1, 0.3f}, {0, 0, 0.15f});
  AttachLava(lava, {0.02f, 0.05f});
  return pool;
}

eng::Node& BuildGroundArrow(eng::Node& parent, MapKit& kit, Vec3 position, float yaw, eng::Vec2 size) {
  eng::Node& arrow = parent.CreateChild("ArrowOrange");
  arrow.SetLocalPosition(position);
  arrow.SetLocalEulerAngles({90, yaw, 0});
  auto& sprite = arrow.AddComponent<eng::SpriteRenderer>();
  sprite.size = size;
  sprite.sharedMaterial = kit.Material("Arrow", [] {
    auto m = eng::Material::Transparent("Arrow", art::ArrowTexture());
    // Two chevron pairs along the arrow's length.
    m->mainTextureScale = {1, 2};
    return m;
  });
  AttachArrowOrange(arrow, sprite);
  return arrow;
}

eng::Node& BuildGatehouse(eng::Node& parent, MapKit& kit, Vec3 position, float yaw) {
  eng::Node& house = AddProp(parent, "Gatehouse", GatehouseMesh(kit), kit.Props(), position, yaw);
  AddSolidBox(house, layer::kObstacle, {9.4f, 11.0f, 3.0f}, {0, 5.5f, 0});
  // The door moves between heights 8.78 and 17.5 of its parent; at 0.6 scale
  // that is a 5.2-unit slide from the arch's opening up into its upper block.
  constexpr float kFrameScale = 0.6f, kClosedCentre = 2.5f;
  eng::Node& frame = house.CreateChild("DoorFrame");
  frame.SetLocalPosition({0, kClosedCentre - kDoorClosedHeight * kFrameScale, 0});
  frame.SetLocalScale(Vec3(kFrameScale));
  eng::Node& door = AddProp(frame, "Door", DoorPanelMesh(kit), kit.Props(), {0, kDoorClosedHeight, 0}, 0,
                            Vec3(1.0f / kFrameScale));
  AttachDoor(door);
  return house;
}

float PropRadius(Prop kind) {
  switch (kind) {
    case Prop::Pine: return 0.85f;
    case Prop::LeafyTree: return 1.0f;
    case Prop::Bush: return 0.0f;
    case Prop::Rock: return 1.95f;
    case Prop::BigRock: return 3.9f;
    case Prop::House: return 4.4f;
  }
  return 0.0f;
}

eng::Node& BuildProp(eng::Node& parent, MapKit& kit, Prop kind, Vec3 position, float yaw, int variant) {
  switch (kind) {
    case Prop::Pine:
    case Prop::LeafyTree: {
      const bool pine = kind == Prop::Pine;
      eng::Node& n = AddProp(parent, "Tree", TreeMesh(kit, pine ? 0 : 1), kit.Props(), position, yaw);
      const float t = pine ? 1.2f : 1.4f;
      AddSolidBox(n, layer::kObstacle, {t, 4.0f, t}, {0, 2.0f, 0});
      return n;
    }
    case Prop::Bush: return AddProp(parent, "Bush", TreeMesh(kit, 2), kit.Props(), position, yaw);
    case Prop::Rock:
    case Prop::BigRock: {
      const float s = kind == Prop::BigRock ? 2.0f : 1.0f;
      eng::Node& n = AddProp(parent, "Rock", RockMesh(kit, variant % 2), kit.Props(), position, yaw, Vec3(s));
      AddSolidBox(n, layer::kObstacle, {3.0f, 1.6f, 2.4f}, {0.2f, 0.8f, 0.1f});
      return n;
    }
    case Prop::House: {
      eng::Node& n = AddProp(parent, "House", HouseMesh(kit, variant), kit.Props(), position, yaw);
      AddSolidBox(n, layer::kObstacle, {6.2f, kHouseHeight, 6.2f}, {0, kHouseHeight / 2, 0});
      return n;
    }
  }
  return parent;
}

eng::Node& BuildGrass(eng::Node& parent, MapKit& kit, eng::Vec2 size, float y) {
  // A touch deeper green than the shared grass: the maps' ground is seen under a bright ambient light.
  auto material = kit.Textured("Grass", art::GrassTexture(), {1, 1}, {0.80f, 0.95f, 0.70f, 1});
  return AddProp(parent, "Grass", GroundQuad("Grass", size, size / 10.0f), material, {0, y, 0});
}

eng::Node& BuildMountains(eng::Node& parent, MapKit& kit, Vec3 centre, float radius, int count) {
  eng::Node& ring = parent.CreateChild("Mountains");
  ring.SetLocalPosition(centre);
  for (int i = 0; i < count; ++i) {
    const float a = (i + 0.4f * Scatter(i, 1)) * 2 * eng::kPi / count;
    const float r = radius * (0.9f + 0.3f * Scatter(i, 2));
    const float w = 40.0f + 40.0f * Scatter(i, 3), h = 28.0f + 40.0f * Scatter(i, 4);
    AddProp(ring, "Mountain", MountainMesh(kit, i % 3), kit.Props(), {std::sin(a) * r, -1.0f, std::cos(a) * r},
            Scatter(i, 5) * 360.0f, {w, h, w});
  }
  return ring;
}

eng::Node& BuildWall(eng::Node& parent, MapKit& kit, Vec3 a, Vec3 b, float height, float thickness) {
  const Vec3 d = b - a;
  const float length = glm::length(d);
  auto mesh = BlockMesh(kit, "StoneWall", {0.86f, 0.80f, 0.74f, 1}, {0.96f, 0.92f, 0.86f, 1});
  eng::Node& wall = AddProp(parent, "Wall", mesh, kit.Props(), (a + b) * 0.5f + Vec3(0, height / 2, 0),
                            YawOf(d) - 90.0f, {length, height, thickness});
  AddSolidBox(wall, layer::kObstacle, Vec3(1.0f));
  return wall;
}

}  // namespace content::maps
