#include "content/maps/MapParts.h"

#include <cmath>

#include "content/GameLayers.h"
#include "content/art/Models.h"
#include "content/art/Textures.h"
#include "content/maps/MapMeshes.h"
#include "content/maps/StageDressing.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"

namespace content::maps {

namespace {

using eng::Vec3;

eng::Node& Place(eng::Node& parent, const std::string& name, Vec3 position, float yaw, Vec3 scale = Vec3(1.0f)) {
  eng::Node& n = parent.CreateChild(name);
  n.SetLocalPosition(position);
  if (yaw != 0.0f) n.SetLocalEulerAngles({0, yaw, 0});
  if (scale != Vec3(1.0f)) n.SetLocalScale(scale);
  return n;
}

// A static box over a model's footprint, at least `height` tall from the ground.
void AddFootprintBox(eng::Node& node, const art::Footprint& f, float height) {
  const Vec3 size = f.halfExtents * 2.0f;
  const float h = std::fmax(size.y, height);
  AddSolidBox(node, layer::kObstacle, {size.x, h, size.z}, {f.center.x, h / 2, f.center.z});
}

}  // namespace

float Scatter(int i, int salt) {
  uint32_t h = static_cast<uint32_t>(i) * 2654435761u ^ static_cast<uint32_t>(salt) * 40503u;
  h ^= h >> 15;
  h *= 2246822519u;
  h ^= h >> 13;
  return (h & 0xFFFFFF) / 16777216.0f;
}

eng::Node& BuildStartGate(eng::Node& parent, MapKit&, Vec3 position, float yaw, float width) {
  eng::Node& gate = Place(parent, "StartGate", position, yaw);
  const art::ModelInfo info = art::BuildStartGate(gate, width);
  // Only the striped bar rises and goes; the posts stay as the start arch.
  eng::Node& bar = info.main->node();
  bar.SetName("DoorCheckPoint");
  AddSolidBox(bar, layer::kDefault, {width + 0.6f, 4.6f, 0.8f}, {0, 2.3f, 0});
  return bar;
}

eng::Node& BuildFence(eng::Node& parent, MapKit&, Vec3 a, Vec3 b) {
  const Vec3 d = b - a;
  const float length = glm::length(d);
  // The shared fence is knee high; stretched up it reads as a pen nobody climbs.
  eng::Node& fence = Place(parent, "Fence", (a + b) * 0.5f, YawOf(d) - 90.0f);
  art::BuildFence(fence.CreateChild("Model"), length).root->SetLocalScale({1, 1.7f, 1});
  AddSolidBox(fence, layer::kObstacle, {length + 0.4f, 2.4f, 0.6f}, {0, 1.2f, 0});
  return fence;
}

eng::Node& BuildLavaPool(eng::Node& parent, MapKit&, Vec3 centre, eng::Vec2 size, float yaw) {
  eng::Node& pool = Place(parent, "LavaPool", centre, yaw);
  const art::ModelInfo info = art::BuildLavaPool(pool, size);
  // A slow drift, a little faster along the pool than across it.
  DressLava(*info.main, {0.02f, 0.05f});
  // Solid, so characters meet it as a collision; its top is the lava surface.
  eng::Node& surface = pool.CreateChild("LavaSurface");
  surface.tag = tag::kLava;
  AddSolidBox(surface, layer::kTrigger, {size.x, 0.3f, size.y}, {0, 0.05f - 0.15f, 0});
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
    // Two chevrons along the arrow's length.
    m->mainTextureScale = {1, 2};
    return m;
  });
  DressArrow(sprite);
  return arrow;
}

eng::Node& BuildGatehouse(eng::Node& parent, MapKit& kit, Vec3 position, float yaw) {
  eng::Node& house = AddProp(parent, "Gatehouse", GatehouseMesh(kit), kit.Props(), position, yaw);
  // The whole arch is solid: the doorway leads nowhere, the door only shows life.
  AddSolidBox(house, layer::kObstacle, {11.6f, 19.0f, 3.4f}, {0, 9.5f, 0});
  // The door moves between heights 8.78 and 17.5 of its parent: with the
  // frame 8.78 down, it closes on the ground and opens into the block above.
  eng::Node& frame = house.CreateChild("DoorFrame");
  frame.SetLocalPosition({0, -kDoorClosedHeight, 0});
  eng::Node& door = frame.CreateChild("Door");
  door.SetLocalPosition({0, kDoorClosedHeight, 0});
  art::BuildDoor(door);
  DressDoor(door);
  return house;
}

float PropRadius(Prop kind) {
  switch (kind) {
    case Prop::Pine:
    case Prop::LeafyTree:
      return 0.71f;
    case Prop::Bush:
      return 0.0f;
    case Prop::Rock:
      return 2.8f;
    case Prop::BigRock:
      return 4.8f;
    case Prop::House:
      return 3.95f;
  }
  return 0.0f;
}

eng::Node& BuildProp(eng::Node& parent, MapKit& kit, Prop kind, Vec3 position, float yaw, int variant) {
  switch (kind) {
    case Prop::Pine:
    case Prop::LeafyTree: {
      eng::Node& n = Place(parent, "Tree", position, yaw);
      const int look = kind == Prop::Pine ? 1 : (variant % 2 ? 2 : 0);
      DressTree(art::BuildTree(n, look), look);
      AddSolidBox(n, layer::kObstacle, {1.0f, 4.0f, 1.0f}, {0, 2.0f, 0});
      return n;
    }
    case Prop::Bush:
      return AddProp(parent, "Bush", BushMesh(kit), kit.Props(), position, yaw);
    case Prop::Rock:
    case Prop::BigRock: {
      eng::Node& n = Place(parent, "Rock", position, yaw, Vec3(kind == Prop::BigRock ? 3.5f : 2.0f));
      const art::ModelInfo rock = art::BuildRock(n, variant);
      DressRock(rock);
      AddFootprintBox(n, rock.footprint, 0.0f);
      return n;
    }
    case Prop::House: {
      eng::Node& n = Place(parent, "House", position, yaw);
      // Tall enough to cover the roof too: the camera keeps out of it.
      const art::ModelInfo house = art::BuildHouse(n, variant);
      DressHouse(house, variant);
      AddFootprintBox(n, house.footprint, 6.0f);
      return n;
    }
  }
  return parent;
}

eng::Node& BuildScenery(eng::Node& parent, Vec3 position, float yaw, float scale, int variant) {
  eng::Node& n = Place(parent, "Scenery", position, yaw, Vec3(scale));
  DressTree(art::BuildTree(n, variant), ((variant % 3) + 3) % 3);
  return n;
}

eng::Node& BuildHouseModel(eng::Node& parent, Vec3 position, float yaw, int variant) {
  eng::Node& n = Place(parent, "House", position, yaw);
  DressHouse(art::BuildHouse(n, variant), variant);
  return n;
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

eng::Node& BuildWall(eng::Node& parent, MapKit&, Vec3 a, Vec3 b, float height, float thickness) {
  const Vec3 d = b - a;
  const float length = glm::length(d);
  eng::Node& wall = Place(parent, "Wall", (a + b) * 0.5f, YawOf(d) - 90.0f);
  art::BuildWall(wall, {length, height, thickness});
  AddSolidBox(wall, layer::kObstacle, {length, height, thickness}, {0, height / 2, 0});
  return wall;
}

}  // namespace content::maps
