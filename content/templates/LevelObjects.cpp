#include "content/templates/LevelObjects.h"

#include "content/GameLayers.h"
#include "content/templates/CharacterParts.h"
#include "engine/anim/Animator.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/characters/Human.h"
#include "game/objectives/Block.h"
#include "game/objectives/Capacitor.h"
#include "game/objectives/Coin.h"
#include "game/objectives/EffectPar.h"
#include "game/objectives/Item.h"
#include "game/objectives/Powerup.h"

namespace content {

void BuildRival(eng::Node& root, const LevelArt& art) {
  root.layer = layer::kHuman;
  Human& h = root.AddComponent<Human>();
  // The path agent moves the rival; the body only reports its contacts.
  root.AddComponent<eng::Body>(false, true);
  AddCharacterCapsule(root);
  auto& agent = root.AddComponent<eng::NavMeshAgent>(14.0f);
  agent.radius = 0.5f;
  agent.acceleration = 60.0f;
  h.aiPath = &agent;
  h.speedBegin = 14.0f;
  h.layerEnemy = eng::LayerMask::Of(layer::kPlayer) | eng::LayerMask::Of(layer::kHuman);
  h.blockParent = &AddCarryNode(root);
  h.nickname = &AddNameTag(root, 0.4f, eng::Color::White());
  if (art.rivalModel) h.skineds = art.rivalModel(root, h.anim);
}

void BuildEgg(eng::Node& root, const LevelArt& art) {
  root.layer = layer::kItem;
  root.tag = tag::kItem;
  Block& b = root.AddComponent<Block>();
  auto& col = root.AddComponent<eng::SphereCollider>(0.55f);
  col.isTrigger = true;
  b.col = &col;
  if (art.egg) b.renderer = art.egg(root);
}

void BuildBattery(eng::Node& root, const LevelArt& art) {
  root.layer = layer::kItem;
  root.tag = tag::kItem;
  // The root has the loose scale the game gives a dropped battery, and a
  // carried one half of it; the model is scaled back, so it keeps its shape
  // in both and is simply half size on a back.
  const eng::Vec3 loose(0.4f, 1.6f, 0.4f);
  root.SetLocalScale(loose);
  Capacitor& c = root.AddComponent<Capacitor>();
  auto& col = root.AddComponent<eng::BoxCollider>(eng::Vec3(1.1f, 1.6f, 1.1f) / loose);
  col.isTrigger = true;
  c.col = &col;
  c.colors = art.batteryColors;
  eng::Node& model = root.CreateChild("Model");
  model.SetLocalScale(eng::Vec3(1.0f) / loose);
  if (art.battery) c.renderer = art.battery(model);
}

void BuildFindItem(eng::Node& root, const LevelArt& art) {
  Item& item = root.AddComponent<Item>();
  for (int k = 0; k < 5; ++k) {
    // Each kind child is the station's touch zone, named by its kind.
    eng::Node& kind = root.CreateChild(std::to_string(k), false);
    kind.layer = layer::kTrigger;
    kind.tag = tag::kItem;
    kind.AddComponent<eng::BoxCollider>(eng::Vec3(2.4f, 2.5f, 2.4f), eng::Vec3(0, 1.2f, 0)).isTrigger = true;
    if (art.station) art.station(kind, k);
    item.renderers[static_cast<size_t>(k)] = &kind;
    // Its picture floats above it, turned to the player, so a station is found from afar.
    if (!art.stationMarkers.empty()) {
      eng::Node& marker = kind.CreateChild("Marker");
      marker.SetLocalPosition({0, 3.4f, 0});
      auto& sprite = marker.AddComponent<eng::SpriteRenderer>();
      sprite.size = {1.6f, 1.6f};
      sprite.material().unlit = true;
      Powerup& p = marker.AddComponent<Powerup>();
      p.spr = &sprite;
      p.sps = art.stationMarkers;
      p.Init(k);
    }
  }
}

void BuildCoin(eng::Node& root, const LevelArt& art) {
  root.layer = layer::kItem;
  root.tag = tag::kCoin;
  root.SetLocalPosition({0, 1.0f, 0});
  Coin& c = root.AddComponent<Coin>();
  auto& col = root.AddComponent<eng::SphereCollider>(0.6f);
  col.isTrigger = true;
  c.col = &col;
  if (art.coin) art.coin(root);
  if (root.ChildCount() > 0) c.spin = root.Child(0);
}

void BuildCoinEffect(eng::Node& root) {
  EffectPar& e = root.AddComponent<EffectPar>();
  auto& p = root.AddComponent<eng::ParticleSystem>();
  p.burstCount = 18;
  p.lifetime = 0.6f;
  p.startSpeed = 5.0f;
  p.startSize = 0.25f;
  p.coneAngle = 60.0f;
  p.startColor = {1.0f, 0.86f, 0.2f, 1};
  p.endColor = {1.0f, 0.6f, 0.1f, 0};
  p.material().unlit = true;
  e.par = &p;
  e.lifeTime = 0.8f;
  root.SetActive(false);  // handed out by the pool, switched on by Init
}

void BuildCloud(eng::Node& root, const LevelArt& art) {
  root.SetLocalPosition({0, 70.0f, 0});
  if (art.cloud) art.cloud(root);
}

void BuildFeedMachine(eng::Node& root, const LevelArt& art) {
  root.SetLocalPosition({8.0f, 0, -8.0f});
  root.layer = layer::kObstacle;
  root.AddComponent<eng::BoxCollider>(eng::Vec3(3, 3, 3), eng::Vec3(0, 1.5f, 0));
  if (art.feedMachine) art.feedMachine(root);
}

}  // namespace content
