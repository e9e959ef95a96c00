// The three match maps against the level data and the rules the match
// relies on: item, coin and patrol places on open walkable ground, a closed
// start pen whose gate opens onto the map, the centre and its displays, the
// race's numbered checkpoints, pins and coin parent.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "content/GameLayers.h"
#include "content/maps/Maps.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/match/LevelData.h"
#include "game/objectives/Center.h"
#include "game/stage/ZenMontain.h"
#include "support/Harness.h"

namespace {

using eng::Vec2;
using eng::Vec3;
namespace maps = content::maps;

// One built map in a running headless scene, with its navmesh.
struct Built {
  testing_support::Harness harness;
  eng::Node* root = nullptr;
  std::shared_ptr<eng::NavMesh> nav;

  Built(const eng::Template& map, const std::string& key) {
    content::SetUpLayers();
    root = &harness.Scene().Instantiate(map, nullptr, key);
    nav = maps::NavMeshOf(*root, key);
  }
  eng::PhysicsWorld& Physics() { return eng::PhysicsWorld::Of(*root); }
  ZenMontain& Zen() { return *root->GetComponent<ZenMontain>(); }

  // A navmesh point within half a unit of (x, z) on the ground.
  bool Walkable(Vec2 p) const {
    Vec3 out;
    if (!nav || !nav->SamplePosition({p.x, 0, p.y}, {0.5f, 2.0f, 0.5f}, &out)) return false;
    return std::hypot(out.x - p.x, out.z - p.y) <= 0.5f;
  }
  // Solid colliders of the mask within `radius` of (x, z) at body height.
  size_t SolidsNear(Vec2 p, float radius, eng::LayerMask mask) {
    return Physics().OverlapSphere({p.x, 1.0f, p.y}, radius, mask, false).size();
  }
  size_t LavaNear(Vec2 p, float radius) {
    size_t n = 0;
    for (auto* c : Physics().OverlapSphere({p.x, 0.0f, p.y}, radius, eng::LayerMask::All(), false))
      n += c->tag() == tag::kLava;
    return n;
  }
  // A full (not partial) path between two ground points.
  bool Path(Vec3 from, Vec3 to, std::vector<Vec3>* out = nullptr) const {
    std::vector<Vec3> corners;
    bool partial = true;
    const bool ok = nav && nav->FindPath(from, to, corners, &partial);
    if (out) *out = corners;
    return ok && !partial;
  }
};

std::vector<Vec2> Points(eng::Engine& engine, const char* resource) {
  std::string error;
  auto points = leveldata::ParsePoints(resource, engine.resources.LoadText(resource).value_or(""), 1, error);
  EXPECT_TRUE(points) << error;
  return points.value_or(std::vector<Vec2>{});
}

std::vector<Vec2> PatrolPoints(eng::Engine& engine) {
  std::string error;
  auto data = leveldata::ParsePosCombine("PosCombine", engine.resources.LoadText("PosCombine").value_or(""), error);
  EXPECT_TRUE(data) << error;
  std::vector<Vec2> all;
  if (data)
    for (auto* list : {&data->tallgrim, &data->skrawk, &data->nimmara})
      all.insert(all.end(), list->begin(), list->end());
  return all;
}

const eng::LayerMask kObstacles = eng::LayerMask::Of(layer::kObstacle);

class Map1 : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { map_ = new Built(maps::BuildBigMap1, "BigMap1"); }
  static void TearDownTestSuite() { delete map_; }
  static Built* map_;
};
Built* Map1::map_ = nullptr;

class Map6 : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { map_ = new Built(maps::BuildBigMap6, "BigMap6"); }
  static void TearDownTestSuite() { delete map_; }
  static Built* map_;
};
Built* Map6::map_ = nullptr;

TEST_F(Map1, EveryItemPlaceIsOpenReachableGroundOutsideThePen) {
  auto& m = *map_;
  ASSERT_TRUE(m.nav);
  const auto items = Points(m.harness.engine(), "ItemPos");
  ASSERT_GE(items.size(), 13u);
  for (Vec2 p : items) {
    SCOPED_TRACE("item place " + std::to_string(p.x) + ", " + std::to_string(p.y));
    EXPECT_TRUE(m.Walkable(p));
    EXPECT_EQ(m.SolidsNear(p, 0.8f, kObstacles), 0u);
    // Monsters and rivals crowd these places: props keep their distance.
    EXPECT_EQ(m.SolidsNear(p, 6.0f, kObstacles), 0u);
    EXPECT_EQ(m.LavaNear(p, 6.0f), 0u);
    EXPECT_FALSE(std::fabs(p.x) < 15.3f && p.y > 42.0f && p.y < 66.3f) << "inside the start pen";
    EXPECT_TRUE(m.Path({0, 0, 8}, {p.x, 0, p.y})) << "cut off from the centre";
  }
}

// From the player's spawn every way out is blocked until the gate is raised
// to the height the HUD sends it to; then the way ahead (-z) is clear and only it.
void ExpectPenClosedUntilTheGateRises(Built& m, Vec3 spawn) {
  eng::Node* gate = m.Zen().doorCheckPoint;
  ASSERT_NE(gate, nullptr);
  auto blocked = [&](float degrees) {
    const Vec3 dir = eng::YawForward(degrees);
    return m.Physics().Linecast(spawn, spawn + dir * 40.0f, eng::LayerMask::All(), nullptr, false);
  };
  for (int a = 0; a < 360; a += 15) EXPECT_TRUE(blocked(a)) << "gap in the pen at yaw " << a;
  const Vec3 closed = gate->LocalPosition();
  gate->SetLocalPosition({closed.x, 17.5f, closed.z});
  EXPECT_FALSE(blocked(180)) << "the raised gate still blocks the way out";
  EXPECT_TRUE(blocked(90)) << "raising the gate opened a side";
  EXPECT_TRUE(blocked(270)) << "raising the gate opened a side";
  gate->SetLocalPosition(closed);
}

// Lava is met as a collision: solid slabs whose top is just above the ground.
void ExpectLavaSlabs(Built& m, size_t atLeast) {
  const auto lava = m.root->GetScene()->FindWithTag(tag::kLava);
  EXPECT_GE(lava.size(), atLeast);
  for (eng::Node* n : lava) {
    SCOPED_TRACE(n->Path());
    auto* box = n->GetComponent<eng::BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->isTrigger);
    EXPECT_TRUE(box->InWorld());
    Vec3 lo, hi;
    box->WorldBounds(lo, hi);
    EXPECT_GT(hi.y, 0.0f);
    EXPECT_LT(hi.y, 0.1f);
    // Off the navmesh's layers: rivals' paths are not cut by it.
    EXPECT_FALSE(maps::NavLayers().Contains(n->layer));
  }
}

TEST_F(Map1, LavaPoolsAreSolidSlabsOnTheGround) { ExpectLavaSlabs(*map_, 3); }

TEST_F(Map1, StartPenIsClosedUntilTheGateRisesAndThenOpensOntoTheCentre) {
  auto& m = *map_;
  ExpectPenClosedUntilTheGateRises(m, {0, 1.2f, 54});
  // Rivals mill about x -10..10, z 46..62 before the start.
  for (Vec2 corner : {Vec2(-10, 46), Vec2(10, 46), Vec2(-10, 62), Vec2(10, 62)}) EXPECT_TRUE(m.Walkable(corner));
  std::vector<Vec3> path;
  EXPECT_TRUE(m.Path({0, 0, 54}, {0, 0, 4}, &path));
  EXPECT_LT(eng::NavMesh::PathLength(path), 70.0f) << "the way out is not through the gate";
}

TEST(MapCentres, EachCarriesItsTriggerShelfAndGenerator) {
  struct Case {
    const char* key;
    eng::Template map;
  } cases[] = {{"BigMap1", maps::BuildBigMap1}, {"BigMap6", maps::BuildBigMap6}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.key);
    Built m(c.map, c.key);
    Center* center = m.Zen().center;
    ASSERT_NE(center, nullptr);
    eng::Node& node = center->node();
    EXPECT_EQ(node.tag, tag::kCenter);
    EXPECT_EQ(node.layer, layer::kTrigger);
    auto* box = node.GetComponent<eng::BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isTrigger);
    EXPECT_TRUE(box->InWorld());
    EXPECT_NEAR(box->size.x, 6.0f, 0.01f);
    EXPECT_NEAR(box->size.z, 6.0f, 0.01f);
    ASSERT_NE(center->shelfCapacitor, nullptr);
    ASSERT_NE(center->generator, nullptr);
    EXPECT_EQ(center->shelfCapacitor->holeCapacitor.size(), 14u);
    auto& slots = center->generator->batterySlots;
    ASSERT_EQ(slots.size(), 9u);
    for (size_t i = 0; i < slots.size(); ++i) {
      ASSERT_NE(slots[i], nullptr);
      for (size_t j = 0; j < i; ++j) EXPECT_GT(glm::length(slots[i]->Position() - slots[j]->Position()), 0.5f);
    }
    const Vec3 at = node.Position();
    EXPECT_TRUE(m.Walkable({at.x, at.z})) << "nobody can stand in the centre";
  }
}

TEST_F(Map6, CoinsAndPatrolPointsLieOnTheCourseAwayFromLava) {
  auto& m = *map_;
  ASSERT_TRUE(m.nav);
  auto points = Points(m.harness.engine(), "CoinPos");
  const auto patrol = PatrolPoints(m.harness.engine());
  points.insert(points.end(), patrol.begin(), patrol.end());
  ASSERT_GT(points.size(), 12u);
  for (Vec2 p : points) {
    SCOPED_TRACE("point " + std::to_string(p.x) + ", " + std::to_string(p.y));
    EXPECT_TRUE(m.Walkable(p));
    EXPECT_EQ(m.SolidsNear(p, 0.8f, kObstacles), 0u);
    EXPECT_EQ(m.LavaNear(p, 1.0f), 0u);
  }
}

TEST_F(Map6, LavaStripsAreSolidSlabsOnTheCourse) { ExpectLavaSlabs(*map_, 6); }

TEST_F(Map6, TenthChildIsTheEmptyCoinParent) {
  eng::Node* coins = map_->root->Child(9);
  ASSERT_NE(coins, nullptr);
  EXPECT_EQ(coins->Name(), "Coins");
  EXPECT_EQ(coins->ChildCount(), 0u);
  EXPECT_EQ(coins->GetComponentInChildren<eng::Collider>(true), nullptr);
}

TEST_F(Map6, CheckpointsAreNumberedTowardsTheFinishAndSpanTheCourse) {
  auto& m = *map_;
  std::vector<eng::Node*> ranks = m.root->GetScene()->FindWithTag(tag::kRank);
  ASSERT_GE(ranks.size(), 12u);
  std::sort(ranks.begin(), ranks.end(),
            [](eng::Node* a, eng::Node* b) { return std::stoi(a->Name()) < std::stoi(b->Name()); });
  float lastZ = 1e9f;
  for (size_t i = 0; i < ranks.size(); ++i) {
    eng::Node& cp = *ranks[i];
    SCOPED_TRACE("checkpoint " + cp.Name());
    EXPECT_EQ(cp.Name(), std::to_string(i + 1));
    EXPECT_EQ(cp.layer, layer::kTrigger);
    auto* box = cp.GetComponent<eng::BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isTrigger);
    const float z = cp.Position().z;
    EXPECT_LT(z, lastZ) << "numbers must grow towards the finish";
    lastZ = z;
    Vec3 lo, hi;
    box->WorldBounds(lo, hi);
    const float cx = maps::CourseCenterX(z);
    EXPECT_LT(lo.x, cx - maps::kCourseHalfWidth);
    EXPECT_GT(hi.x, cx + maps::kCourseHalfWidth);
    EXPECT_GT(z, maps::kFinishZ + 10.0f) << "passed only after reaching the finish";
  }
}

TEST_F(Map6, RaceLeadsFromAClosedPenToTheFinishHouseDoor) {
  auto& m = *map_;
  ExpectPenClosedUntilTheGateRises(m, {-15.9f, 1.2f, 54});
  eng::Node* house = m.Zen().houseFinish;
  ASSERT_NE(house, nullptr);
  const Vec3 goal = house->Position();
  std::vector<Vec3> path;
  m.Path({-15.9f, 0, 54}, goal, &path);
  ASSERT_FALSE(path.empty());
  // The player finishes within 7 units of the house, rivals within 10.
  EXPECT_LT(std::hypot(path.back().x - goal.x, path.back().z - goal.z), 7.0f);
  for (Vec2 spawn : {Vec2(-25.9f, 46), Vec2(-5.9f, 46), Vec2(-25.9f, 62), Vec2(-5.9f, 62)})
    EXPECT_TRUE(m.Walkable(spawn));
}

TEST_F(Map6, NinePinsWithFeetAndItemTriggersStandOnTheCourse) {
  auto& m = *map_;
  auto pins = maps::PinsOf(*m.root);
  ASSERT_EQ(pins.size(), 9u);
  for (Pin* pin : pins) {
    eng::Node& n = pin->node();
    SCOPED_TRACE(n.Path());
    ASSERT_NE(pin->foot1, nullptr);
    ASSERT_NE(pin->foot2, nullptr);
    EXPECT_NE(pin->foot1, pin->foot2);
    ASSERT_NE(pin->col, nullptr);
    EXPECT_TRUE(pin->col->isTrigger);
    EXPECT_EQ(pin->col->tag(), tag::kItem);
    EXPECT_EQ(pin->col->layer(), layer::kItem);
    // A dropped pin is tweened back to this height, so it is where pins stand.
    EXPECT_NEAR(n.Position().y, 0.986f, 1e-3f);
    EXPECT_TRUE(m.Walkable({n.Position().x, n.Position().z}));
    EXPECT_EQ(m.LavaNear({n.Position().x, n.Position().z}, 2.0f), 0u);
  }
}

TEST(Map2, ArenaIsOpenWalkableGroundInsideALowRim) {
  Built m(maps::BuildBigMap2, "BigMap2");
  ASSERT_TRUE(m.nav);
  const Vec3 start(-19, 0, 38.3f);
  EXPECT_TRUE(m.Walkable({start.x, start.z}));
  for (float x = -65; x <= 65; x += 13)
    for (float z = -25; z <= 25; z += 10) {
      // Rivals dropped into cover are put on the nearest free ground.
      Vec3 near;
      ASSERT_TRUE(m.nav->NearestPoint({x, 0, z}, 3.0f, &near)) << x << ", " << z;
      EXPECT_TRUE(m.Path(start, near)) << x << ", " << z;
    }
  // Seen from far outside, the first solid on the way in is the rim, all round.
  for (int a = 0; a < 360; a += 20) {
    const Vec3 centre(0, 0.7f, 8), from = centre + eng::YawForward(a) * 150.0f;
    eng::RaycastHit hit;
    ASSERT_TRUE(m.Physics().Linecast(from, centre, kObstacles, &hit, false)) << "no rim at yaw " << a;
    EXPECT_EQ(hit.node()->Name(), "Rim") << "yaw " << a;
  }
}

}  // namespace
