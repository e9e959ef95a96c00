// Costs of the collision world and the path agents on a match-sized map:
// the navmesh bake of a 200 x 200 map with 300 obstacles, and one frame of
// 10 rivals and 5 monsters walking with 30 physics queries.
#include <benchmark/benchmark.h>

#include <random>

#include "engine/core/Log.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavWorld.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "support/Harness.h"

using namespace eng;

namespace {

constexpr int kObstacleLayer = 8;
constexpr int kItemLayer = 9;
constexpr int kCharacterLayer = 10;

// Repeats the same layout for the same seed within one build, so the bake benchmark and Match,
// both with seed 7, work on equal maps. The ground box is 1 high and centred at y -0.5, which puts
// its top at y 0.
Node& BuildMap(Scene& s, uint32_t seed) {
  std::mt19937 rng(seed);
  // Centres stay within 95 of the middle so that every obstacle fits on the ground: the widest
  // box, 4 x 4, reaches at most 2.83 from its centre when turned, and 97.83 is still inside the
  // edge at 100.
  std::uniform_real_distribution<float> pos(-95.0f, 95.0f), side(1.0f, 4.0f), tall(1.0f, 3.0f), yaw(0.0f, 90.0f);
  Node& map = s.CreateNode("map");
  Node& ground = map.CreateChild("ground");
  ground.SetPosition({0, -0.5f, 0});
  ground.AddComponent<BoxCollider>(Vec3(200, 1, 200));
  for (int i = 0; i < 300; ++i) {
    Node& o = map.CreateChild("obstacle");
    // Drawn once because it sets both the centre and the size: a height of 2 puts the centre at y
    // 1, so the box spans 0 to 2 and stands on the ground.
    const float h = tall(rng);
    o.SetPosition({pos(rng), h * 0.5f, pos(rng)});
    o.SetEulerAngles({0, yaw(rng), 0});
    o.layer = kObstacleLayer;
    o.AddComponent<BoxCollider>(Vec3(side(rng), h, side(rng)));
  }
  return map;
}

// The harness and its scene are gone on return; what the bake gets is the collected geometry
// alone.
NavGeometry MapGeometry(uint32_t seed) {
  testing_support::Harness h;
  return NavMesh::CollectGeometry(BuildMap(h.Scene(), seed));
}

void BM_BakeNavMesh200x200With300Obstacles(benchmark::State& state) {
  // Collected before the loop, so the timing covers the bake and not the building of the map.
  const NavGeometry g = MapGeometry(7);
  int polys = 0;
  for (auto _ : state) {
    auto mesh = NavMesh::Bake(g);
    if (!mesh)
      state.SkipWithError("bake failed");
    else
      polys = mesh->PolygonCount();
    benchmark::DoNotOptimize(mesh);
  }
  state.counters["polygons"] = polys;
  state.counters["triangles"] = static_cast<double>(g.TriangleCount());
}
BENCHMARK(BM_BakeNavMesh200x200With300Obstacles)->Unit(benchmark::kMillisecond)->Iterations(10);

// The match: map, 13 item triggers, a centre trigger, the player's body, 10
// rivals and 5 monsters as path agents with kinematic bodies.
struct Match {
  // The agent and player pointers refer to nodes in this harness's scene, so they are good only
  // while it lives and nothing destroys those nodes.
  testing_support::Harness h;
  // One generator places the items and agents and then keeps supplying new goals, so each goal
  // depends on how many were drawn before it.
  std::mt19937 rng{11};
  std::vector<NavMeshAgent*> agents;
  Node* player = nullptr;
  // Output buffer shared by the overlap queries; their results are not read, as only the cost
  // matters.
  std::vector<Collider*> scratch;
  float angle = 0.0f;

  Match() {
    Scene& s = h.Scene();
    Node& map = BuildMap(s, 7);
    NavWorld::Of(s).SetNavMesh(NavMesh::ForMap("bench 200x200", map));
    std::uniform_real_distribution<float> pos(-60.0f, 60.0f);
    for (int i = 0; i < 13; ++i) {
      Node& item = s.CreateNode("item");
      item.tag = "Item";
      item.layer = kItemLayer;
      item.SetPosition({pos(rng), 0.5f, pos(rng)});
      item.AddComponent<BoxCollider>(Vec3(1), Vec3(0.0f), true);
    }
    Node& center = s.CreateNode("center");
    center.tag = "Center";
    center.AddComponent<BoxCollider>(Vec3(6, 2, 6), Vec3(0.0f), true);
    player = &s.CreateNode("player");
    player->layer = kCharacterLayer;
    player->SetPosition({0, 1.0f, 10});
    player->AddComponent<Body>(true);
    player->AddComponent<CapsuleCollider>(0.5f, 2.0f);
    // Rivals must come first: GameCode takes agents 0 to 9 as the rivals for its strike searches.
    // These nodes stand at ground level, so their capsules are raised by 1, while the player's
    // node itself sits at y 1 and needs no offset.
    for (int i = 0; i < 15; ++i) {
      Node& n = s.CreateNode(i < 10 ? "rival" : "monster");
      n.layer = kCharacterLayer;
      n.SetPosition({pos(rng), 0, pos(rng)});
      n.AddComponent<Body>(false, true);
      n.AddComponent<CapsuleCollider>(0.5f, 2.0f, Vec3(0, 1, 0));
      agents.push_back(&n.AddComponent<NavMeshAgent>(i < 10 ? 12.0f : 6.0f));
    }
    // The scene gets one step before the agents receive goals, then a second of walking before
    // anything is measured.
    h.Step();
    for (auto* a : agents) Retarget(*a);
    h.StepSeconds(1.0f);
  }

  void Retarget(NavMeshAgent& a) {
    std::uniform_real_distribution<float> pos(-90.0f, 90.0f);
    a.SetDestination({pos(rng), 0, pos(rng)});
  }

  // What game code does in one frame: the player runs in a circle, agents
  // that arrived pick a new goal, and 30 queries of the kinds the match uses.
  void GameCode() {
    // At radius 30, a step of 0.02 radians moves the player about 0.6 units a call, and a full
    // circle takes about 314 calls. The height is read back from the node, so the circle leaves it
    // unchanged.
    angle += 0.02f;
    player->SetPosition(Vec3(30 * std::sin(angle), player->Position().y, 30 * std::cos(angle)));
    for (auto* a : agents)
      if (a->RemainingDistance() <= 0.2f) Retarget(*a);
    PhysicsWorld& w = PhysicsWorld::Of(h.Scene());
    const Vec3 p = player->Position();
    const LayerMask obstacles = LayerMask::Of(kObstacleLayer);
    w.OverlapSphere(p, 3.0f, LayerMask::Of(kItemLayer), scratch);                                         // magnet
    w.OverlapBox(p + player->Forward() * 1.5f, {0.5f, 1, 0.5f}, player->Rotation(), obstacles, scratch);  // probe
    w.CheckSphere(p + Vec3(0, 4, -6), 0.1f, obstacles);                                                   // camera lens
    w.Linecast(p, p + Vec3(0, 4, -6), obstacles);                                                         // camera view
    w.Linecast(p, p + Vec3(0, 4, -12), obstacles);  // camera far mark
    for (int i = 0; i < 10; ++i)                    // rivals' strike searches
      w.OverlapSphere(agents[static_cast<size_t>(i)]->node().Position(), 2.5f, LayerMask::Of(kCharacterLayer), scratch);
    // Odd indices cast a segment to the player and even ones test a box, giving 7 and 8 queries.
    // With the 5 single queries and the 10 strike searches above, that makes 30.
    for (int i = 0; i < 15; ++i)  // further probes and segments, spread over the agents
      if (i % 2)
        w.Linecast(agents[static_cast<size_t>(i)]->node().Position() + Vec3(0, 1, 0), p, obstacles);
      else
        w.OverlapBox(agents[static_cast<size_t>(i)]->node().Position(), {1, 1, 1}, Quat(1, 0, 0, 0), obstacles,
                     scratch);
  }
};

// Times a whole frame, game code plus engine step; building the match and its warm-up second stay
// outside the loop.
void BM_MatchFrame15AgentsAnd30Queries(benchmark::State& state) {
  Log::SetQuiet(true);
  Match m;
  for (auto _ : state) {
    m.GameCode();
    m.h.Step();
  }
  Log::SetQuiet(false);
}
BENCHMARK(BM_MatchFrame15AgentsAnd30Queries)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// The engine is not stepped here, so the agents do not walk between passes. The player's move and
// the arrival checks in GameCode are part of the figure.
void BM_Only30Queries(benchmark::State& state) {
  Match m;
  for (auto _ : state) m.GameCode();
}
BENCHMARK(BM_Only30Queries)->Unit(benchmark::kMicrosecond);

void BM_OnlyPhysicsStep(benchmark::State& state) {
  Match m;
  PhysicsWorld& w = PhysicsWorld::Of(m.h.Scene());
  for (auto _ : state) {
    // A small move before each step, so that the world never steps with the player exactly where
    // the last pass left it.
    m.player->Translate({0.01f, 0, 0});
    w.FixedStep(0.02f);
  }
}
BENCHMARK(BM_OnlyPhysicsStep)->Unit(benchmark::kMicrosecond);

void BM_OnlyAgentStep15(benchmark::State& state) {
  Match m;
  NavWorld& w = NavWorld::Of(m.h.Scene());
  for (auto _ : state) {
    // Agents that arrive get a new goal inside the timed loop, so all 15 keep having somewhere to
    // walk; the cost of those new goals counts too.
    for (auto* a : m.agents)
      if (a->RemainingDistance() <= 0.2f) m.Retarget(*a);
    w.Step(1.0f / 60.0f);
  }
}
BENCHMARK(BM_OnlyAgentStep15)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
