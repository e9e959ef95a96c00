/*
 * Checks how agents walk a baked nav mesh: tests place agents, give them goals, step frames and
 * measure where they end up. The map tests share a fixture that builds the walled ground and hands
 * its mesh to the scene's NavWorld. They step one frame after creating an agent, so that it is on
 * the mesh before it gets a goal. Two tests build their own floor, for a mesh that arrives late
 * and for a crowd that is full.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavWorld.h"
#include "engine/physics/BoxCollider.h"
#include "support/Harness.h"

using namespace eng;
using testing_support::Harness;

namespace {

// The node sits at the box's centre and size is the full edge length: the ground's centre at y
// -0.5 with height 1 puts its top at 0.
Node& Box(Node& parent, const char* name, Vec3 center, Vec3 size) {
  Node& n = parent.CreateChild(name);
  n.SetPosition(center);
  n.AddComponent<BoxCollider>(size);
  return n;
}

// 40 x 40 ground (top at y 0), a wall along x from -15 to 15 at z 0, and a low
// step (0.4 high, climbable) at x 17 to 19 on the far side.
class WallMap : public ::testing::Test {
 protected:
  void SetUp() override {
    Scene& s = h.Scene();
    Node& map = s.CreateNode("map");
    Box(map, "ground", {0, -0.5f, 0}, {40, 1, 40});
    Box(map, "wall", {0, 1.5f, 0}, {30, 3, 1});
    Box(map, "step", {18, 0.2f, 0}, {2, 0.4f, 6});
    // The mesh is cached under this key, so the first test to get here bakes it and later ones in
    // the same run reuse it. A different layout needs a different key.
    NavWorld::Of(s).SetNavMesh(NavMesh::ForMap("nav_agents wall map", map));
    ASSERT_TRUE(NavWorld::Of(s).Mesh());
  }
  NavMeshAgent& Agent(const char* name, Vec3 at, float speed = 5.0f) {
    Node& n = h.Scene().CreateNode(name);
    n.SetPosition(at);
    return n.AddComponent<NavMeshAgent>(speed);
  }
  // Steps until the agent reports arrival (or the time runs out); returns seconds used.
  float RunUntilArrived(NavMeshAgent& a, float maxSeconds) {
    float t = 0;
    // A timeout ends the loop just as arrival does, so callers check the position afterwards.
    while (t < maxSeconds && a.HasPath()) {
      h.Step();
      t += h.frameDelta();
    }
    return t;
  }
  Harness h;
};

float Ground(const Vec3& a, const Vec3& b) { return glm::length(Vec2(a.x - b.x, a.z - b.z)); }

}  // namespace

TEST_F(WallMap, AgentWalksAroundTheWallToItsDestination) {
  NavMeshAgent& a = Agent("rival", {0, 0, -8});
  h.Step();
  EXPECT_TRUE(a.IsOnNavMesh());
  EXPECT_FLOAT_EQ(a.RemainingDistance(), 0.0f);     // no destination yet
  ASSERT_TRUE(a.SetDestination({0, 1.24f, 8}));     // "at own height": above the surface
  EXPECT_NEAR(a.RemainingDistance(), 34.9f, 1.5f);  // planned at once, around the wall
  bool crossedWall = false;
  float last = a.RemainingDistance();
  bool shrinking = true;
  for (int i = 0; i < 60 * 12 && a.HasPath(); ++i) {
    h.Step();
    const Vec3 p = a.node().Position();
    // The mesh keeps the 0.5 agent radius from the wall, so its edge lies at z 1 and x 15.5; this
    // box is a little smaller to allow for steering slack.
    if (std::fabs(p.z) < 0.9f && std::fabs(p.x) < 15.2f) crossedWall = true;
    EXPECT_NEAR(p.y, 0.0f, 0.15f);  // on the ground
    shrinking = shrinking && a.RemainingDistance() <= last + 0.05f;
    last = a.RemainingDistance();
  }
  EXPECT_FALSE(crossedWall);
  EXPECT_TRUE(shrinking);
  EXPECT_FALSE(a.HasPath());
  EXPECT_LE(a.RemainingDistance(), 0.2f);
  EXPECT_LE(Ground(a.node().Position(), {0, 0, 8}), 0.2f);
  EXPECT_FALSE(a.PathPartial());
  // It faced its last leg of motion (towards +z, the wall's end behind it).
  const float yaw = a.node().EulerAngles().y;
  EXPECT_TRUE(yaw < 90.0f || yaw > 270.0f) << yaw;
}

TEST_F(WallMap, CanMoveFalseFreezesTheAgentWhereItStands) {
  NavMeshAgent& a = Agent("monster", {-10, 0, -10});
  h.Step();
  a.SetDestination({10, 0, -10});
  h.StepSeconds(1.0f);
  a.canMove = false;
  h.Step();
  const Vec3 frozenAt = a.node().Position();
  const float remaining = a.RemainingDistance();
  // At speed 5 about 5 of the 20 units are walked by now, leaving near 15.
  EXPECT_GT(remaining, 5.0f);
  h.StepSeconds(1.0f);
  EXPECT_EQ(a.node().Position(), frozenAt);
  EXPECT_NEAR(a.RemainingDistance(), remaining, 1e-3f);
  // A new destination while frozen is planned but not walked until released.
  a.SetDestination({-10, 0, -15});
  h.StepSeconds(0.5f);
  EXPECT_EQ(a.node().Position(), frozenAt);
  // From about x -5 the new goal is 5 away on both axes, so some 7.1 units remain.
  EXPECT_GT(a.RemainingDistance(), 5.0f);
  a.canMove = true;
  RunUntilArrived(a, 6.0f);
  EXPECT_LE(Ground(a.node().Position(), {-10, 0, -15}), 0.2f);
}

TEST_F(WallMap, CrossingAgentsKeepApart) {
  // Both rows force a meeting. Head on, the lanes are 0.2 apart, less than one agent's width; at
  // right angles each agent starts 8 units from (0, -8) and they would get there together.
  struct Case {
    const char* what;
    Vec3 aFrom, aTo, bFrom, bTo;
  } cases[] = {
      {"head on", {-8, 0, -8}, {8, 0, -8}, {8, 0, -8.2f}, {-8, 0, -8.2f}},
      {"at right angles", {-8, 0, -8}, {8, 0, -8}, {0, 0, -16}, {0, 0, 0 - 1.5f}},
  };
  for (auto& c : cases) {
    NavMeshAgent& a = Agent("a", c.aFrom);
    NavMeshAgent& b = Agent("b", c.bFrom);
    h.Step();
    a.SetDestination(c.aTo);
    b.SetDestination(c.bTo);
    float closest = 1e9f;
    for (int i = 0; i < 60 * 10 && (a.HasPath() || b.HasPath()); ++i) {
      h.Step();
      closest = std::min(closest, Ground(a.node().Position(), b.node().Position()));
    }
    EXPECT_GE(closest, 0.9f) << c.what;  // two radii of 0.5, give or take the solver's slack
    EXPECT_LE(Ground(a.node().Position(), c.aTo), 0.2f) << c.what;
    EXPECT_LE(Ground(b.node().Position(), c.bTo), 0.2f) << c.what;
    a.node().Destroy();
    b.node().Destroy();
    h.Step();
  }
}

TEST_F(WallMap, UnreachableDestinationLeadsToTheNearestReachablePoint) {
  NavMeshAgent& a = Agent("rival", {-5, 0, -5});
  h.Step();
  ASSERT_TRUE(a.SetDestination({-5, 0, -60}));
  EXPECT_TRUE(a.PathPartial());
  // The ground ends at z -20 and the mesh 0.5 before it, so the goal is pulled in from -60 to
  // -19.5.
  EXPECT_NEAR(a.Destination().z, -19.5f, 0.3f);
  RunUntilArrived(a, 5.0f);
  EXPECT_LE(a.RemainingDistance(), 0.2f);
  EXPECT_NEAR(a.node().Position().z, -19.5f, 0.3f);
}

TEST_F(WallMap, AgentFollowsTheSurfaceHeightAndItsOffset) {
  NavMeshAgent& a = Agent("rival", {14, 1, -3});
  a.baseOffset = 1.0f;
  h.Step();
  EXPECT_NEAR(a.node().Position().y, 1.0f, 0.15f);  // put on the ground, pivot 1 above
  a.SetDestination({18, 1.4f, -2});
  float top = 0;
  for (int i = 0; i < 60 * 3; ++i) {
    h.Step();
    top = std::max(top, a.node().Position().y);
  }
  EXPECT_NEAR(top, 1.4f, 0.15f);  // up the 0.4 step
  EXPECT_NEAR(a.node().Position().y, 1.4f, 0.15f);
  // The reported goal is at pivot height too: 0.4 for the step plus the offset of 1.
  EXPECT_NEAR(a.Destination().y, 1.4f, 0.15f);
}

TEST_F(WallMap, MovingTheNodeFromGameCodeMovesTheAgent) {
  NavMeshAgent& a = Agent("rival", {-10, 0, -10});
  h.Step();
  a.SetDestination({-10, 0, 10});
  h.StepSeconds(0.5f);
  // A long jump (a respawn): the agent walks on from there.
  a.node().SetPosition({17, 0, -10});
  h.Step();
  // One frame at speed 5 covers under 0.1, so the agent has kept the new place and was not pulled
  // back to the old one.
  EXPECT_LE(Ground(a.node().Position(), {17, 0, -10}), 0.3f);
  // The way round the wall's nearer end is about 38 units, 7.6 s at speed 5, so the 8 s limit has
  // little to spare.
  RunUntilArrived(a, 8.0f);
  EXPECT_LE(Ground(a.node().Position(), {-10, 0, 10}), 0.2f);
  // Warp drops the path.
  a.SetDestination({-10, 0, -10});
  EXPECT_TRUE(a.Warp({5, 0, -5}));
  EXPECT_FALSE(a.HasPath());
  EXPECT_FLOAT_EQ(a.RemainingDistance(), 0.0f);
  h.StepSeconds(0.5f);
  EXPECT_LE(Ground(a.node().Position(), {5, 0, -5}), 0.05f);
}

TEST_F(WallMap, StoppingDistanceEndsTheWalkShortOfTheGoal) {
  NavMeshAgent& a = Agent("rival", {-10, 0, -10});
  a.stoppingDistance = 2.0f;
  h.Step();
  a.SetDestination({0, 0, -10});
  RunUntilArrived(a, 4.0f);
  EXPECT_FALSE(a.HasPath());
  EXPECT_NEAR(a.node().Position().x, -2.0f, 0.3f);
  // Having no path does not mean nothing is left: the distance still counts to the real goal at x
  // 0.
  EXPECT_NEAR(a.RemainingDistance(), 2.0f, 0.3f);
}

TEST_F(WallMap, PausedTimeHaltsAgents) {
  NavMeshAgent& a = Agent("rival", {-10, 0, -10});
  h.Step();
  a.SetDestination({10, 0, -10});
  h.StepSeconds(0.5f);
  h.engine().time.timeScale = 0.0f;
  const Vec3 at = a.node().Position();
  h.StepSeconds(1.0f);
  EXPECT_EQ(a.node().Position(), at);
  h.engine().time.timeScale = 1.0f;
  h.StepSeconds(0.5f);
  EXPECT_GT(Ground(a.node().Position(), at), 1.0f);
}

TEST_F(WallMap, DebugDrawingListsMeshEdgesAndPaths) {
  NavWorld& w = NavWorld::Of(h.Scene());
  NavMeshAgent& a = Agent("rival", {0, 0, -8});
  h.Step();
  EXPECT_TRUE(w.DebugLines().empty());
  w.debugDraw = true;
  h.Step();
  const size_t meshOnly = w.DebugLines().size();
  EXPECT_GT(meshOnly, 4u);
  a.SetDestination({0, 0, 8});
  h.Step();
  EXPECT_GT(w.DebugLines().size(), meshOnly + 1);  // the path around the wall has corners
}

TEST(NavAgents, AgentWithoutAMeshKeepsItsDestinationForLater) {
  Harness h;
  Scene& s = h.Scene();
  Node& n = s.CreateNode("rival");
  n.SetPosition({3, 0, 3});
  auto& a = n.AddComponent<NavMeshAgent>(6.0f);
  // False says only that no plan could be made yet; the goal is kept and used once a mesh is
  // there.
  EXPECT_FALSE(a.SetDestination({-3, 0, -3}));
  h.Step(5);
  EXPECT_FALSE(a.IsOnNavMesh());
  EXPECT_EQ(n.Position(), Vec3(3, 0, 3));
  NavGeometry floor;
  // AddBox takes half sizes, unlike BoxCollider: centre -0.5 plus 0.5 puts the top at y 0.
  floor.AddBox(glm::translate(Mat4(1.0f), Vec3(0, -0.5f, 0)), {10, 0.5f, 10});
  NavWorld::Of(s).SetNavMesh(NavMesh::Bake(floor));
  h.Step();
  EXPECT_TRUE(a.IsOnNavMesh());
  h.StepSeconds(3.0f);
  EXPECT_LE(Ground(n.Position(), {-3, 0, -3}), 0.2f);
  EXPECT_LE(a.RemainingDistance(), 0.2f);
}

TEST(NavAgents, AFullCrowdLeavesTheExtraAgentsStandingWithALogLine) {
  Harness h;
  Log::SetQuiet(true);
  Scene& s = h.Scene();
  NavGeometry floor;
  floor.AddBox(glm::translate(Mat4(1.0f), Vec3(0, -0.5f, 0)), {30, 0.5f, 30});
  NavWorld::Of(s).SetNavMesh(NavMesh::Bake(floor));
  std::vector<NavMeshAgent*> agents;
  for (int i = 0; i < 130; ++i) {
    Node& n = s.CreateNode("agent" + std::to_string(i));
    // A 13 by 10 grid, 4 apart, from x -24 to 24 and z -18 to 18: well inside the floor's half
    // size of 30, so the crowd limit is what keeps an agent off.
    n.SetPosition({(i % 13) * 4.0f - 24.0f, 0, (i / 13) * 4.0f - 18.0f});
    agents.push_back(&n.AddComponent<NavMeshAgent>());
  }
  h.Step(3);
  EXPECT_TRUE(agents[127]->IsOnNavMesh());
  EXPECT_FALSE(agents[129]->IsOnNavMesh());
  EXPECT_NE(Log::LastError().find("agent129"), std::string::npos);
  // A place freed in the crowd is taken by a waiting agent.
  agents[0]->node().SetActive(false);
  h.Step(2);
  // Exactly one of the two gets the freed place, which fixes the limit at 128: with 129 places,
  // agent128 would already be in and both would count.
  EXPECT_EQ(agents[128]->IsOnNavMesh() + agents[129]->IsOnNavMesh(), 1);
  Log::SetQuiet(false);
}
