/*
 * Tests what can be asked of the physics world: overlaps, line casts, and how colliders enter and
 * leave it. The first group shares a scene of five colliders with one-letter names, so that an
 * answer can be compared as a short string such as "C,A". Many queries run right after a change
 * with no frame in between, because the world has to bring itself up to date when asked. The last
 * tests build their own scenes for pairing and for bad input, where broken shapes stay out of the
 * world until repaired and broken queries come back empty.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "support/Harness.h"

using namespace eng;
using testing_support::Harness;

namespace {

// Keeps the order of the results, so a comparison also checks the order; no results give an empty
// string.
std::string Names(const std::vector<Collider*>& cs) {
  std::string s;
  for (Collider* c : cs) s += (s.empty() ? "" : ",") + c->node().Name();
  return s;
}

Node& Place(Scene& s, const char* name, Vec3 pos, int layer, Vec3 euler = Vec3(0.0f)) {
  Node& n = s.CreateNode(name);
  n.SetPosition(pos);
  n.SetEulerAngles(euler);
  n.layer = layer;
  return n;
}

// A: cube at the origin; B: long box yawed 45 degrees; C: trigger sphere;
// D: upright capsule; E: ground mesh 5 below. Created in the order D, E, C, B, A
// so that creation order differs from any spatial order.
class QueryScene : public ::testing::Test {
 protected:
  void SetUp() override {
    Scene& s = h.Scene();
    Place(s, "D", {-10, 0, 0}, 9).AddComponent<CapsuleCollider>(0.5f, 3.0f);
    auto mesh = std::make_shared<MeshData>();
    mesh->vertices = {{-20, 0, -20}, {20, 0, -20}, {20, 0, 20}, {-20, 0, 20}};
    // The triangles are wound counterclockwise seen from above, so their normals point up.
    mesh->indices = {0, 2, 1, 0, 3, 2};
    Place(s, "E", {0, -5, 0}, 10).AddComponent<MeshCollider>(mesh);
    Place(s, "C", {0, 0, 10}, 8).AddComponent<SphereCollider>(1.0f, Vec3(0.0f), true);
    Place(s, "B", {10, 0, 0}, 9, {0, 45, 0}).AddComponent<BoxCollider>(Vec3(4, 1, 1));
    a = &Place(s, "A", {0, 0, 0}, 8);
    a->AddComponent<BoxCollider>(Vec3(2, 2, 2));
    world = &PhysicsWorld::Of(s);
  }
  Harness h;
  Node* a = nullptr;
  PhysicsWorld* world = nullptr;
};

const LayerMask kAll = LayerMask::All();

}  // namespace

// No frame is stepped before these queries, so they also show that new colliders are found at
// once.
TEST_F(QueryScene, OverlapsFilteredByMaskShapeAndTriggerFlag) {
  // B is 4 long, so 1.8 from its centre along this axis is still inside, while 1.8 along world x
  // is about 1.27 off the axis, more than the 0.5 half width plus the 0.1 radius.
  const Vec3 bAxis = YawForward(45.0f + 90.0f);  // the box's local +x in world space
  // A 0.5 sphere at y 1.4 reaches down to 0.9, below A's top at 1, but from 1.6 only to 1.1.
  // OverlapBox takes half sizes, so the thin box at x 5 spans x -1 to 11 and meets A and B; turned
  // by 90 degrees it spans z and misses both.
  struct Case {
    const char* what;
    std::vector<Collider*> got;
    const char* want;
  } cases[] = {
      {"sphere inside A", world->OverlapSphere({0, 0, 0}, 0.5f, kAll), "A"},
      {"sphere just above A", world->OverlapSphere({0, 1.6f, 0}, 0.5f, kAll), ""},
      {"sphere grazing A's top", world->OverlapSphere({0, 1.4f, 0}, 0.5f, kAll), "A"},
      {"trigger found by default", world->OverlapSphere({0, 0, 10}, 0.2f, kAll), "C"},
      {"trigger skipped on request", world->OverlapSphere({0, 0, 10}, 0.2f, kAll, false), ""},
      {"big sphere, layer 8", world->OverlapSphere({0, 0, 0}, 30.0f, LayerMask::Of(8)), "C,A"},
      {"big sphere, layer 9", world->OverlapSphere({0, 0, 0}, 30.0f, LayerMask::Of(9)), "D,B"},
      {"big sphere, all, creation order", world->OverlapSphere({0, 0, 0}, 30.0f, kAll), "D,E,C,B,A"},
      {"empty mask", world->OverlapSphere({0, 0, 0}, 30.0f, LayerMask{}), ""},
      {"mesh ground", world->OverlapSphere({7, -5.2f, 7}, 0.5f, kAll), "E"},
      {"along B's long axis", world->OverlapSphere(Vec3(10, 0, 0) + bAxis * 1.8f, 0.1f, kAll), "B"},
      {"same distance along world x", world->OverlapSphere({11.8f, 0, 0}, 0.1f, kAll), ""},
      {"thin box along x", world->OverlapBox({5, 0, 0}, {6, 0.2f, 0.2f}, Quat(1, 0, 0, 0), kAll), "B,A"},
      {"thin box turned onto z", world->OverlapBox({5, 0, 0}, {6, 0.2f, 0.2f}, EulerToQuat({0, 90, 0}), kAll), ""},
      {"thin box from A to C", world->OverlapBox({0, 0, 5}, {6, 0.2f, 0.2f}, EulerToQuat({0, 90, 0}), kAll), "C,A"},
      {"box tilted down to the ground",
       world->OverlapBox({0, -2.5f, 15}, {0.2f, 3.2f, 0.2f}, EulerToQuat({0, 0, 0}), kAll), "E"},
  };
  for (auto& c : cases) EXPECT_EQ(Names(c.got), c.want) << c.what;
  EXPECT_TRUE(world->CheckSphere({-10, 1.2f, 0.4f}, 0.2f, LayerMask::Of(9)));
  EXPECT_FALSE(world->CheckSphere({-10, 1.2f, 0.4f}, 0.2f, LayerMask::Of(8)));
}

TEST_F(QueryScene, SegmentsReturnTheFirstHit) {
  // Distances run to the surface: from x -20 to the capsule's side at -10.5 is 9.5, and to A's
  // face at -1 it is 19. With the layer 8 mask, D and B are passed over.
  struct Case {
    const char* what;
    Vec3 from, to;
    LayerMask mask;
    bool triggers;
    const char* want;  // "" = no hit
    float distance;
    Vec3 normal;
  } cases[] = {
      {"capsule before the cube", {-20, 0, 0}, {20, 0, 0}, kAll, true, "D", 9.5f, {-1, 0, 0}},
      {"mask skips the capsule", {-20, 0, 0}, {20, 0, 0}, LayerMask::Of(8), true, "A", 19.0f, {-1, 0, 0}},
      {"from the other side", {20, 0, 0}, {-20, 0, 0}, LayerMask::Of(8), true, "A", 19.0f, {1, 0, 0}},
      {"segment stops short", {-20, 0, 0}, {-12, 0, 0}, kAll, true, "", 0, {}},
      {"down onto the cube", {0, 10, 0}, {0, -10, 0}, kAll, true, "A", 9.0f, {0, 1, 0}},
      {"down onto the mesh", {15, 10, 15}, {15, -10, 15}, kAll, true, "E", 15.0f, {0, 1, 0}},
      {"through the trigger", {0, 0, 7}, {0, 0, 13}, kAll, true, "C", 2.0f, {0, 0, -1}},
      {"trigger ignored", {0, 0, 7}, {0, 0, 13}, kAll, false, "", 0, {}},
  };
  for (auto& c : cases) {
    RaycastHit hit;
    const bool got = world->Linecast(c.from, c.to, c.mask, &hit, c.triggers);
    EXPECT_EQ(got, c.want[0] != '\0') << c.what;
    if (!got) {
      EXPECT_EQ(hit.collider, nullptr) << c.what;
      continue;
    }
    ASSERT_NE(hit.collider, nullptr) << c.what;
    EXPECT_EQ(hit.collider->node().Name(), c.want) << c.what;
    EXPECT_NEAR(hit.distance, c.distance, 0.02f) << c.what;
    EXPECT_NEAR(glm::length(hit.point - c.from), c.distance, 0.02f) << c.what;
    EXPECT_NEAR(glm::dot(hit.normal, c.normal), 1.0f, 1e-3f) << c.what;
  }
  RaycastHit hit;
  // The direction has length 3, yet the distance comes back in world units: from 10 down to A's
  // top at 1 is 9. The next ray stops after 8.5 and falls short.
  EXPECT_TRUE(world->Raycast({0, 10, 0}, {0, -3, 0}, 100.0f, kAll, &hit));
  EXPECT_NEAR(hit.distance, 9.0f, 0.02f);
  EXPECT_FALSE(world->Raycast({0, 10, 0}, {0, -1, 0}, 8.5f, kAll, &hit));
}

TEST_F(QueryScene, QueriesSeeNodesMovedThisFrame) {
  h.Step(70);  // long enough at rest to be synced only once a frame
  a->SetPosition({0, 0, 30});
  EXPECT_EQ(Names(world->OverlapSphere({0, 0, 0}, 0.5f, kAll)), "");
  EXPECT_EQ(Names(world->OverlapSphere({0, 0, 30}, 0.5f, kAll)), "A");
  // Still right for a second move in the same frame, and for a scale change.
  a->SetPosition({0, 0, -30});
  EXPECT_TRUE(world->Linecast({0, 5, -30}, {0, -4, -30}, LayerMask::Of(8)));
  // An edge of 2 scaled by 10 gives a half edge of 10, so A now reaches from z -40 to -20 and
  // covers -23.
  a->SetLocalScale(Vec3(10.0f));
  EXPECT_EQ(Names(world->OverlapSphere({0, 0, -23}, 0.5f, LayerMask::Of(8))), "A");
}

TEST_F(QueryScene, DisabledOrDeactivatedCollidersLeaveTheWorld) {
  // Each switch is tested off and on with no frame in between, so leaving and coming back must
  // take effect by the next query.
  a->GetComponent<BoxCollider>()->SetEnabled(false);
  EXPECT_EQ(Names(world->OverlapSphere({0, 0, 0}, 0.5f, kAll)), "");
  a->GetComponent<BoxCollider>()->SetEnabled(true);
  EXPECT_EQ(Names(world->OverlapSphere({0, 0, 0}, 0.5f, kAll)), "A");
  a->SetActive(false);
  EXPECT_FALSE(world->Linecast({0, 10, 0}, {0, -4, 0}, LayerMask::Of(8)));
  a->SetActive(true);
  EXPECT_TRUE(world->Linecast({0, 10, 0}, {0, -4, 0}, LayerMask::Of(8)));
  // A size changed by game code is picked up.
  a->GetComponent<BoxCollider>()->size = Vec3(8.0f);
  h.Step();
  EXPECT_EQ(Names(world->OverlapSphere({3.5f, 0, 0}, 0.1f, kAll)), "A");
}

TEST(PhysicsWorld, StaticCollidersAreNeverPaired) {
  Harness h;
  Scene& s = h.Scene();
  for (int i = 0; i < 40; ++i) {
    Node& n = s.CreateNode("wall" + std::to_string(i));
    // Boxes 2 wide set 0.5 apart overlap their neighbours, and every second one is a trigger, so
    // there would be plenty of pairs if static colliders were paired.
    n.SetPosition({i * 0.5f, 0, 0});
    n.AddComponent<BoxCollider>(Vec3(2, 2, 2), Vec3(0.0f), i % 2 == 0);
  }
  h.Step(3);
  EXPECT_EQ(PhysicsWorld::Of(s).LastPairCount(), 0u);
  Node& mover = s.CreateNode("mover");
  mover.SetPosition({10, 0, 0});
  mover.AddComponent<Body>(false);
  mover.AddComponent<SphereCollider>(0.5f);
  h.Step(3);
  // Only the moving sphere is paired, with each box its bounds touch.
  const size_t pairs = PhysicsWorld::Of(s).LastPairCount();
  EXPECT_GT(pairs, 0u);
  // The sphere covers x 9.5 to 10.5 and a box reaches 1 to each side, so the boxes centred from
  // 8.5 to 11.5 touch it: seven, with some room left for looser bounds.
  EXPECT_LE(pairs, 10u);
}

TEST(PhysicsWorld, BadInputIsLoggedAndHarmless) {
  Harness h;
  Log::SetQuiet(true);
  Scene& s = h.Scene();
  Node& n = s.CreateNode("broken mesh");
  auto& mc = n.AddComponent<MeshCollider>();
  // In turn: an index count that is not a multiple of three, an index past the last vertex, a NaN
  // coordinate, and no geometry.
  struct Case {
    std::vector<Vec3> v;
    std::vector<uint32_t> i;
  } bad[] = {
      {{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1}},
      {{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 7}},
      {{{0, 0, 0}, {1, 0, 0}, {0, NAN, 1}}, {0, 1, 2}},
      {{}, {}},
  };
  for (auto& c : bad) {
    EXPECT_FALSE(mc.SetMesh(c.v, c.i));
    EXPECT_NE(Log::LastError().find("mesh collider"), std::string::npos);
    h.Step();
    EXPECT_FALSE(mc.InWorld());
  }
  EXPECT_TRUE(mc.SetMesh({{-1, 0, -1}, {1, 0, -1}, {0, 0, 1}}, {0, 1, 2}));
  h.Step();
  EXPECT_TRUE(mc.InWorld());

  PhysicsWorld& w = PhysicsWorld::Of(s);
  EXPECT_TRUE(w.OverlapSphere({NAN, 0, 0}, 1.0f).empty());
  // The repaired mesh lies at the origin, so this box would have found it had the zero quaternion
  // been accepted.
  EXPECT_TRUE(w.OverlapBox({0, 0, 0}, {1, 1, 1}, Quat(0, 0, 0, 0)).empty());
  EXPECT_FALSE(w.Linecast({0, 0, 0}, {INFINITY, 0, 0}));
  EXPECT_FALSE(w.Raycast({0, 1, 0}, {0, 0, 0}, 10.0f));

  // A size from damaged data: one log line, out of the world until repaired.
  Node& odd = s.CreateNode("odd");
  odd.SetPosition({50, 0, 0});
  auto& oddBox = odd.AddComponent<BoxCollider>(Vec3(NAN, 1, 1));
  h.Step(3);
  EXPECT_FALSE(oddBox.InWorld());
  EXPECT_NE(Log::LastError().find("\"odd\""), std::string::npos);
  oddBox.size = Vec3(-2, 1, 1);  // a negative edge counts by its length
  h.Step(2);
  EXPECT_TRUE(oddBox.InWorld());
  EXPECT_EQ(w.OverlapSphere({50.9f, 0, 0}, 0.05f).size(), 1u);

  Node& lost = s.CreateNode("lost");
  lost.AddComponent<SphereCollider>(1.0f);
  lost.SetPosition({NAN, 0, 0});
  h.Step(2);  // at least one physics step
  EXPECT_FALSE(lost.GetComponent<SphereCollider>()->InWorld());
  lost.SetPosition({0, 0, 0});
  // The two are the repaired mesh and this sphere, which is back in the world without another
  // step.
  EXPECT_EQ(w.OverlapSphere({0, 0, 0}, 0.1f).size(), 2u);
  Log::SetQuiet(false);
}
