// The world holds its characters: a body moved by setting its position every
// frame (as the player is) stops at fences, walls and map edges, however long
// the frame, and one that ends up below the map anyway is put back.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "content/GameLayers.h"
#include "content/maps/Maps.h"
#include "content/templates/CharacterParts.h"
#include "engine/core/Log.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/runtime/Engine.h"
#include "game/camera/SwipeLook.h"
#include "game/characters/FallGuard.h"
#include "game/characters/Player.h"
#include "game/director/MngLogic.h"
#include "game/match/MatchContext.h"
#include "support/MatchFixture.h"

using testing_support::Harness;
using testing_support::HarnessOptions;

namespace {

// Runs in a straight line by setting its node's position every frame and,
// like the player, has its body hold the move at once (or, with `settle`
// off, leaves that to the world's next fixed step).
class Runner : public eng::Component {
 public:
  eng::Vec3 velocity{0.0f};
  bool settle = true;
  void Update() override {
    node().SetPosition(node().Position() + velocity * eng::Engine::Current().time.deltaTime);
    if (settle) node().GetComponent<eng::Body>()->Settle();
  }
};

// A character with the player's body set-up: capsule, falling body, fall guard.
eng::Node& AddRunner(eng::Scene& s, eng::Vec3 at) {
  eng::Node& n = s.CreateNode("Runner");
  n.layer = layer::kPlayer;
  n.SetLocalPosition(at);
  n.AddComponent<eng::Body>(true);
  content::AddCharacterCapsule(n);
  n.AddComponent<Runner>();
  return n;
}

enum class MapId { One, Two, Six };

void BuildMap(MapId id, eng::Node& root) {
  switch (id) {
    case MapId::One:
      content::maps::BuildBigMap1(root);
      break;
    case MapId::Two:
      content::maps::BuildBigMap2(root);
      break;
    case MapId::Six:
      content::maps::BuildBigMap6(root);
      break;
  }
}

// Whether a ground point lies inside the walls of the map.
bool Inside(MapId id, eng::Vec3 p) {
  switch (id) {
    case MapId::One:
      return std::fabs(p.x) < 88.0f && std::fabs(p.z) < 88.0f;
    case MapId::Two:
      return p.x > -72.0f && p.x < 72.0f && p.z > -32.0f && p.z < 48.0f;
    case MapId::Six:
      return std::fabs(p.x - content::maps::CourseCenterX(p.z)) < content::maps::kCourseHalfWidth && p.z < 70.5f &&
             p.z > -345.0f;
  }
  return false;
}

const char* Name(MapId id) { return id == MapId::One ? "map 1" : id == MapId::Two ? "map 2" : "map 6"; }

struct EdgeRun {
  MapId map;
  eng::Vec3 start;
  float frameDelta;  // seconds a frame; long frames move the runner far between steps
};

}  // namespace

// Runs out from inside every map in eight directions at the boosted speed for
// long enough to cross the map: the walls, fences and rims keep every run on
// the floor, also when a slow frame moves the runner several units at once.
TEST(SolidWorld, NoRunLeavesAnyMapThroughItsEdges) {
  const EdgeRun runs[] = {
      {MapId::One, {0, 0, 20}, 1.0f / 60},
      {MapId::One, {60, 0, -60}, 1.0f / 60},
      {MapId::One, {-20, 0, 70}, 0.25f},
      {MapId::Two, {0, 0, 5}, 1.0f / 60},
      {MapId::Two, {-40, 0, 30}, 0.25f},
      {MapId::Six, {-15.9f, 0, 30}, 1.0f / 60},
      {MapId::Six, {content::maps::CourseCenterX(-200), 0, -200}, 0.25f},
  };
  for (const EdgeRun& run : runs)
    for (int k = 0; k < 8; ++k) {
      HarnessOptions o;
      o.frameDelta = run.frameDelta;
      Harness h(o);
      eng::Scene& s = h.Scene();
      content::SetUpLayers();
      BuildMap(run.map, s.CreateNode("Map"));
      eng::Node& r = AddRunner(s, run.start + eng::Vec3(0, 0.05f, 0));
      const float a = k * eng::kPi / 4;
      r.GetComponent<Runner>()->velocity = eng::Vec3(std::sin(a), 0, std::cos(a)) * 20.0f;
      const std::string what =
          std::string(Name(run.map)) + " direction " + std::to_string(k) + " frame " + std::to_string(run.frameDelta);
      for (float t = 0; t < 12.0f; t += run.frameDelta) {
        h.Step();
        const eng::Vec3 p = r.Position();
        ASSERT_TRUE(Inside(run.map, p)) << what << " left at " << p.x << ", " << p.z << " after " << t << " s";
        ASSERT_GT(p.y, -0.2f) << what;
        ASSERT_LT(p.y, 3.0f) << what;  // not lifted onto a wall either
      }
      EXPECT_EQ(r.GetComponent<FallGuard>()->returns, 0) << what;
    }
}

// The start pen's fences stop a runner at their face (capsule radius 0.45,
// fence collider 0.6 thick), not after it has half passed through; with the
// move held at once or only at the next fixed step.
TEST(SolidWorld, AFenceStopsARunnerAtItsFace) {
  struct Case {
    eng::Vec3 velocity;
    float frameDelta;
    bool settle;
  } cases[] = {{{20, 0, 0}, 1.0f / 60, true},  {{20, 0, 0}, 0.25f, true},      {{0, 0, 20}, 1.0f / 60, true},
               {{14, 0, 14}, 1.0f / 30, true}, {{20, 0, 0}, 1.0f / 60, false}, {{0, 0, 20}, 0.25f, false}};
  for (const Case& c : cases) {
    HarnessOptions o;
    o.frameDelta = c.frameDelta;
    Harness h(o);
    eng::Scene& s = h.Scene();
    content::maps::BuildBigMap1(s.CreateNode("Map"));
    eng::Node& r = AddRunner(s, {0, 0.05f, 54});
    Runner& run = *r.GetComponent<Runner>();
    run.velocity = c.velocity;
    run.settle = c.settle;
    h.StepSeconds(3.0f);
    run.velocity = eng::Vec3(0.0f);
    h.StepSeconds(0.1f);
    const eng::Vec3 p = r.Position();
    // Side fences at x = +-15.3, the back fence at z = 66.3: their faces 0.3 nearer.
    const std::string what = std::to_string(c.frameDelta) + (c.settle ? " settled" : " stepped");
    if (c.velocity.x > 0) {
      EXPECT_NEAR(p.x, 15.3f - 0.3f - 0.45f, 0.02f) << what;
    }
    if (c.velocity.z > 0) {
      EXPECT_NEAR(p.z, 66.3f - 0.3f - 0.45f, 0.02f) << what;
    }
    EXPECT_NEAR(p.y, 0.0f, 0.02f) << what;
  }
}

// A wide floor and a long wall across x = wallX, 0.4 thick and 3 high.
static void FloorAndWall(eng::Scene& s, float wallX) {
  eng::Node& floor = s.CreateNode("Floor");
  floor.AddComponent<eng::BoxCollider>(eng::Vec3(200, 1, 200), eng::Vec3(0, -0.5f, 0));
  eng::Node& wall = s.CreateNode("Wall");
  wall.SetLocalPosition({wallX, 1.5f, 0});
  wall.AddComponent<eng::BoxCollider>(eng::Vec3(0.4f, 3, 100));
}

// Sliding along a wall: a run into a wall at an angle keeps the part of the
// motion along it, as a player running into a wall expects.
TEST(SolidWorld, ARunAtAnAngleSlidesAlongAWall) {
  Harness h;
  eng::Scene& s = h.Scene();
  FloorAndWall(s, 5.0f);
  eng::Node& r = AddRunner(s, {0, 0.05f, 0});
  r.GetComponent<Runner>()->velocity = {12, 0, 12};
  h.StepSeconds(2.0f);
  EXPECT_NEAR(r.Position().x, 5 - 0.2f - 0.45f, 0.05f);
  EXPECT_GT(r.Position().z, 20.0f);  // 24 units of free run, most of it kept
}

// A jump placed by game code (a checkpoint return) is not swept along the way.
TEST(SolidWorld, ATeleportCrossesWallsWithoutBeingStopped) {
  Harness h;
  eng::Scene& s = h.Scene();
  FloorAndWall(s, 2.0f);
  eng::Node& r = AddRunner(s, {0, 0.05f, 0});
  h.Step(3);
  r.GetComponent<eng::Body>()->Teleport({4, 0.05f, 0});  // 4 units: a walk would be stopped
  h.Step(3);
  EXPECT_NEAR(r.Position().x, 4.0f, 1e-3f);
}

// Below the map: the player goes back to its checkpoint (by mode), with the
// camera turned down the map and a log line; a rival goes back to where it
// started.
TEST(FallGuard, PutsACharacterBelowTheMapBack) {
  struct Case {
    int mode;
    eng::Vec3 checkpoint;
  } cases[] = {{0, {0, 1.27f, 54}}, {1, {-19, 1.27f, 38.3f}}, {4, {-15.9f, 1.27f, 54}}};
  for (const Case& c : cases) {
    Harness h;
    testing_support::MatchFixture f(h, c.mode, 12, true);
    f.match->state->PlayWithoutClock();
    h.Step();
    Player& p = *f.player;
    p.camera->Parent()->SetLocalEulerAngles({-40, 30, 0});
    p.rb->Teleport({30, -30, -20});
    h.Step();
    EXPECT_EQ(p.node().GetComponent<FallGuard>()->returns, 1) << c.mode;
    const eng::Vec3 at = p.node().Position();
    EXPECT_NEAR(glm::length(at - c.checkpoint), 0.0f, 0.1f) << c.mode << " at " << at.x << " " << at.y << " " << at.z;
    const eng::Vec3 pivot = p.camera->Parent()->LocalEulerAngles();
    EXPECT_NEAR(eng::DeltaAngle(pivot.x, 20.0f), 0.0f, 1e-3f);
    EXPECT_NEAR(eng::DeltaAngle(pivot.y, 180.0f), 0.0f, 1e-3f);
    EXPECT_GT(p.rb->FallSpeed(), -1.0f);
    EXPECT_LT(p.rb->FallSpeed(), 1.0f);  // the fall that took it under is over
  }

  Harness h;
  eng::Scene& s = h.Scene();
  eng::Node& floor = s.CreateNode("Floor");
  floor.AddComponent<eng::BoxCollider>(eng::Vec3(40, 1, 40), eng::Vec3(0, -0.5f, 0));
  eng::Node& r = AddRunner(s, {3, 0.05f, 4});
  h.Step(2);
  r.GetComponent<Runner>()->velocity = {0, 0, 20};  // off the floor's edge, then down
  FallGuard& guard = *r.GetComponent<FallGuard>();
  eng::Log::Info("(a fall below the map is expected next)");
  for (int i = 0; i < 240 && guard.returns == 0; ++i) h.Step();
  ASSERT_EQ(guard.returns, 1);
  r.GetComponent<Runner>()->velocity = eng::Vec3(0.0f);
  h.StepSeconds(1.0f);
  EXPECT_EQ(guard.returns, 1);
  EXPECT_NEAR(r.Position().x, 3.0f, 0.05f);
  EXPECT_NEAR(r.Position().z, 4.0f, 0.5f);   // the runner's own step of that frame
  EXPECT_NEAR(r.Position().y, 0.0f, 0.05f);  // back on the floor
}
