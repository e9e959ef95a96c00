#pragma once
// A match set up for watching rivals: the bare match fixture with rivals that
// have a path agent, a body and a carrying node, objective items with their
// triggers, a map with a delivery centre and a flat navmesh under it all, and
// the five station ticks on the HUD.
#include <glm/gtc/matrix_transform.hpp>

#include "content/GameLayers.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavWorld.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "game/base/PrefKeys.h"
#include "game/characters/Human.h"
#include "game/characters/Player.h"
#include "game/director/MngLogic.h"
#include "game/hud/UIPlay.h"
#include "game/match/MatchContext.h"
#include "game/objectives/Block.h"
#include "game/objectives/Capacitor.h"
#include "game/objectives/Center.h"
#include "game/objectives/Item.h"
#include "game/results/Win.h"
#include "game/stage/MngPool.h"
#include "game/stage/ZenMontain.h"
#include "support/MatchFixture.h"

namespace rivals_test {

using layer::kHuman;
using layer::kItem;
using layer::kPlayer;
using layer::kTrigger;

// Open ground from x -200 to 200 and z -400 to 200 (the race course runs far down z).
inline std::shared_ptr<eng::NavMesh> FlatGround() {
  eng::NavBakeSettings s;
  s.cellSize = 1.0f;
  s.cellHeight = 0.2f;
  return eng::NavMesh::ForMap(
      "rivals-test/flat",
      [] {
        eng::NavGeometry g;
        g.AddBox(glm::translate(eng::Mat4(1.0f), eng::Vec3(0, -0.5f, -100)), {200, 0.5f, 300});
        return g;
      },
      s);
}

inline eng::Collider& Trigger(eng::Node& n, const char* tag, float size) {
  n.tag = tag;
  auto& c = n.AddComponent<eng::BoxCollider>(eng::Vec3(size), eng::Vec3(0.0f), true);
  return c;
}

struct Rivals {
  explicit Rivals(int mode, uint64_t seed = 7) : h(Options(seed)), f(h, mode) {
    const eng::Template rival = f.pool->human;
    f.pool->human = [rival](eng::Node& n) {
      rival(n);
      n.layer = kHuman;
      Human& r = *n.GetComponent<Human>();
      n.AddComponent<eng::Body>(false, true);
      n.AddComponent<eng::CapsuleCollider>(0.45f, 1.8f, eng::Vec3(0, 0.9f, 0));
      r.aiPath = &n.AddComponent<eng::NavMeshAgent>(14.0f);
      r.blockParent = &n.CreateChild("Back");
      r.layerEnemy = eng::LayerMask::Of(kPlayer) | eng::LayerMask::Of(kHuman);
    };
    const eng::Template map = f.pool->bigMap1;
    auto withCentre = [map](eng::Node& n) {
      map(n);
      eng::NavWorld::Of(n).SetNavMesh(FlatGround());
      eng::Node& c = n.CreateChild("Center");
      c.layer = kTrigger;
      Trigger(c, tag::kCenter, 6.0f);
      n.GetComponent<ZenMontain>()->center = &c.AddComponent<Center>();
      eng::Node& house = n.CreateChild("HouseFinish");
      house.SetPosition({-15, 0, -320});
      n.GetComponent<ZenMontain>()->houseFinish = &house;
    };
    f.pool->bigMap1 = withCentre;
    f.pool->bigMap6 = withCentre;
    f.pool->bigMap2 = [](eng::Node& n) { eng::NavWorld::Of(n).SetNavMesh(FlatGround()); };
    f.pool->block = [](eng::Node& n) {
      n.layer = kItem;
      n.AddComponent<Block>().col = &Trigger(n, tag::kItem, 1.1f);
    };
    f.pool->capacitor = [](eng::Node& n) {
      n.layer = kItem;
      n.AddComponent<Capacitor>().col = &Trigger(n, tag::kItem, 1.1f);
    };
    f.pool->item = [](eng::Node& n) {
      auto& it = n.AddComponent<Item>();
      for (int k = 0; k < 5; ++k) {
        eng::Node& zone = n.CreateChild(std::to_string(k), false);
        zone.layer = kTrigger;
        Trigger(zone, "Item", 2.4f);
        it.renderers[static_cast<size_t>(k)] = &zone;
      }
    };
    for (int k = 0; k < 5; ++k) f.hud->tickFindItem.push_back(&f.hud->node().CreateChild("Tick", false));
    f.state->memberDied.Connect(&f.hud->node(), [this](int) { ++deaths; });
    // Not the first match: the first one's tutorial sets every rival's speed when play begins.
    prefs::Tutorial().Set(1);
    setUp = f.logic->Init();
  }
  static testing_support::HarnessOptions Options(uint64_t seed) {
    testing_support::HarnessOptions o;
    o.seed = seed;
    return o;
  }

  testing_support::Harness h;
  testing_support::MatchFixture f;
  bool setUp = false;
  int deaths = 0;  // member icons greyed

  Human& R(size_t i) { return *f.pool->humans.at(i); }
  Center& Centre() { return *f.match->bigMap->center; }
  void PlayAll() {
    f.match->state->PlayWithoutClock();
    for (Human* r : f.pool->humans) r->Play();
  }
  // Every rival stands where it is put (the agents keep planning).
  void Freeze() {
    for (Human* r : f.pool->humans) r->aiPath->maxSpeed = 0.0f;
  }
  void Spread() {
    for (size_t i = 0; i < f.pool->humans.size(); ++i) R(i).node().SetPosition({100.0f + 12.0f * i, 0, 100});
  }
};

}  // namespace rivals_test
