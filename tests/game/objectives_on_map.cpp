// The real match scene: the player runs out of the pen to an egg, picks it up
// by touching it and carries it to the centre, all through the physics world
// and the movement keys, as a player would.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "content/GameLayers.h"
#include "content/Scenes.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/Text.h"
#include "game/base/PrefKeys.h"
#include "game/characters/Human.h"
#include "game/characters/Player.h"
#include "game/director/MngLogic.h"
#include "game/hud/UIPlay.h"
#include "game/match/MatchContext.h"
#include "game/match/MngUI.h"
#include "game/minigames/MiniGameKit.h"
#include "game/monsters/Tallgrim.h"
#include "game/objectives/Block.h"
#include "game/objectives/Center.h"
#include "game/objectives/Item.h"
#include "game/stage/MngPool.h"
#include "game/stage/ZenMontain.h"
#include "support/Harness.h"

using testing_support::Harness;

namespace {

struct OnMap {
  explicit OnMap(MatchMode mode) {
    content::RegisterScenes(h.engine().scenes);
    content::LoadMatch(h.engine().scenes, mode);
    h.Step();
    for (int i = 0; i < 60 * 20 && !match().Playing(); ++i) h.Step();
    // Alone on the map: nobody else takes the egg, nothing hunts the runner.
    for (Human* r : match().pool->humans) r->node().SetActive(false);
    for (Tallgrim* t : {match().logic->tallgrim, match().logic->nimmara})
      if (t) t->node().SetActive(false);
  }
  MatchContext& match() { return MatchContext::Of(*h.engine().scenes.Active()); }
  Player& player() { return *match().player; }
  eng::Node& Pivot() { return *player().camera->Parent(); }

  // Holds W with the view turned towards `to` until the runner is within
  // `near` of it on the ground, or `seconds` pass; true when it got there.
  bool RunTo(eng::Vec2 to, float near, float seconds) {
    h.engine().input.QueueKey(eng::Key::W, true);
    bool there = false;
    for (int i = 0; i < static_cast<int>(seconds * 60.0f) && !there; ++i) {
      const eng::Vec3 p = player().node().Position();
      const eng::Vec2 d(to.x - p.x, to.y - p.z);
      there = std::hypot(d.x, d.y) < near;
      Pivot().SetLocalEulerAngles({20.0f, std::atan2(d.x, d.y) * eng::kRad2Deg, 0.0f});
      h.Step();
    }
    h.engine().input.QueueKey(eng::Key::W, false);
    h.Step();
    return there;
  }
  Harness h;
};

bool Clear(eng::PhysicsWorld& world, eng::Vec2 a, eng::Vec2 b) {
  return !world.Linecast({a.x, 1.0f, a.y}, {b.x, 1.0f, b.y}, eng::LayerMask::Of(layer::kObstacle), nullptr, false);
}

}  // namespace

TEST(DeliveryOnTheMap, ThePlayerFetchesAnEggAndBringsItToTheCentre) {
  OnMap m(MatchMode::Eggs);
  ASSERT_TRUE(m.match().Playing()) << eng::Log::LastError();
  Player& p = m.player();
  eng::PhysicsWorld& world = eng::PhysicsWorld::Of(p.node());
  const eng::Vec2 gate(0.0f, 36.0f), centre(0.0f, 0.0f);
  // An egg reachable in straight runs from the gate and on to the centre, with
  // no other egg so near those runs that the magnet (3 m) pulls it in too.
  auto ground = [](const Block* b) { return eng::Vec2(b->node().Position().x, b->node().Position().z); };
  auto nearRun = [](eng::Vec2 q, eng::Vec2 a, eng::Vec2 b) {
    const eng::Vec2 ab = b - a;
    const float t = glm::clamp(glm::dot(q - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::length(q - (a + ab * t)) < 4.0f;
  };
  Block* egg = nullptr;
  for (Block* b : m.match().pool->blocks) {
    const eng::Vec2 at = ground(b);
    if (!Clear(world, gate, at) || !Clear(world, at, {0.0f, 4.0f})) continue;
    bool alone = true;
    for (Block* other : m.match().pool->blocks)
      if (other != b && (nearRun(ground(other), gate, at) || nearRun(ground(other), at, centre))) alone = false;
    if (alone) {
      egg = b;
      break;
    }
  }
  ASSERT_NE(egg, nullptr) << "no egg in the open";
  const eng::Vec2 eggAt(egg->node().Position().x, egg->node().Position().z);

  ASSERT_TRUE(m.RunTo(gate, 1.5f, 10.0f));
  ASSERT_TRUE(m.RunTo(eggAt, 0.4f, 20.0f));
  m.h.Step(3);
  ASSERT_EQ(p.itemHoldings.size(), 1u);
  EXPECT_EQ(p.itemHoldings[0], &egg->node());
  EXPECT_EQ(egg->node().Parent(), p.blockParent);
  EXPECT_FALSE(egg->col->Enabled());

  ASSERT_TRUE(m.RunTo(centre, 1.0f, 20.0f));
  m.h.Step(3);
  EXPECT_TRUE(p.itemHoldings.empty());
  EXPECT_EQ(MatchContext::Of(p.node()).state->countItemPicked, 1);
  const Center& c = *m.match().bigMap->center;
  ASSERT_EQ(c.itemPickedUps.size(), 1u);
  EXPECT_EQ(c.itemPickedUps[0], &egg->node());
  EXPECT_EQ(egg->node().Parent(), m.match().pool->itemParent);
  ASSERT_NE(m.match().hud->textItemCount, nullptr);
  EXPECT_EQ(m.match().hud->textItemCount->text, "1<color=#FF0000>/13</color>");
  // On the nest: one of the nine places of the bottom layer.
  EXPECT_NEAR(egg->node().LocalPosition().y, 0.6f, 1e-4f);
}

TEST(DeliveryOnTheMap, RunningIntoLavaFreezesAndPutsTheRunnerBackInFrontOfThePen) {
  OnMap m(MatchMode::Batteries);
  ASSERT_TRUE(m.match().Playing()) << eng::Log::LastError();
  // The advert that the return may show holds the game paused until closed;
  // that pause belongs to the advert tests.
  prefs::NoAds().Set(1);
  Player& p = m.player();
  // Beside the west lava pool, then straight into it.
  p.node().SetPosition({-49.0f, 1.3f, 24.0f});
  m.h.Step(10);
  eng::Engine& e = m.h.engine();
  m.h.engine().input.QueueKey(eng::Key::W, true);
  bool frozen = false;
  for (int i = 0; i < 60 * 3 && !frozen; ++i) {
    m.Pivot().SetLocalEulerAngles({20.0f, 180.0f, 0.0f});
    m.h.Step();
    frozen = e.time.timeScale == 0.0f;
  }
  m.h.engine().input.QueueKey(eng::Key::W, false);
  ASSERT_TRUE(frozen) << "never met the lava; at z " << p.node().Position().z;
  EXPECT_TRUE(p.InLava());
  m.h.StepSeconds(4.2f);
  EXPECT_EQ(e.time.timeScale, 1.0f);
  EXPECT_FALSE(p.InLava());
  EXPECT_NEAR(p.node().Position().x, 0.0f, 0.5f);
  EXPECT_NEAR(p.node().Position().z, 54.0f, 0.5f);
  EXPECT_FALSE(p.isDie);
}

// Each of the five stations on the map, the fifth (kind "4") as much as the
// others, opens its own mini-game when the player walks into it.
TEST(StationsOnTheMap, EveryKindOpensItsOwnMiniGame) {
  OnMap m(MatchMode::Stations);
  ASSERT_TRUE(m.match().Playing()) << eng::Log::LastError();
  const MngUI& ui = *m.match().ui;
  std::set<int> opened;
  for (Item* station : m.match().pool->items) {
    int kind = -1;
    for (int k = 0; k < 5; ++k)
      if (station->renderers[static_cast<size_t>(k)]->ActiveSelf()) kind = k;
    ASSERT_GE(kind, 0);
    eng::Node* panel = minigames::PanelOf(ui, kind);
    ASSERT_NE(panel, nullptr) << "kind " << kind;
    EXPECT_FALSE(panel->ActiveInHierarchy()) << "kind " << kind;
    m.player().node().SetPosition(station->renderers[static_cast<size_t>(kind)]->Position() + eng::Vec3(0, 1.3f, 0));
    for (int i = 0; i < 10 && !panel->ActiveInHierarchy(); ++i) m.h.Step();
    EXPECT_TRUE(panel->ActiveInHierarchy()) << "station " << kind << " opened nothing";
    EXPECT_FALSE(station->node().ActiveSelf()) << "kind " << kind;
    opened.insert(kind);
    panel->SetActive(false);  // as its puzzle's end would
    m.h.Step();
  }
  EXPECT_EQ(opened, (std::set<int>{0, 1, 2, 3, 4}));
}
