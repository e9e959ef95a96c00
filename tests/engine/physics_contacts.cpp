#include <gtest/gtest.h>

#include <string>
#include <vector>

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

// Writes every contact callback as "Kind:otherNode" into a shared log.
class Recorder final : public Component {
 public:
  explicit Recorder(std::vector<std::string>* log) : log_(log) {}
  void OnTriggerEnter(Collider& o) override { Add("Enter", o); }
  void OnTriggerStay(Collider& o) override { Add("Stay", o); }
  void OnTriggerExit(Collider& o) override { Add("Exit", o); }
  void OnCollisionEnter(Collision& c) override {
    Add("Hit", *c.collider);
    last = c;
  }
  Collision last;

 private:
  void Add(const char* kind, Collider& o) { log_->push_back(node().Name() + "." + kind + ":" + o.node().Name()); }
  std::vector<std::string>* log_;
};

// Collapses runs of one entry: {a, a, a, b} -> {"a x3", "b"}.
std::vector<std::string> Runs(const std::vector<std::string>& log) {
  std::vector<std::string> out;
  for (size_t i = 0; i < log.size();) {
    size_t j = i;
    while (j < log.size() && log[j] == log[i]) ++j;
    out.push_back(j - i > 1 ? log[i] + " x" + std::to_string(j - i) : log[i]);
    i = j;
  }
  return out;
}

std::vector<std::string> Only(const std::vector<std::string>& log, const std::string& prefix) {
  std::vector<std::string> out;
  for (auto& s : log)
    if (s.rfind(prefix, 0) == 0) out.push_back(s);
  return out;
}

Node& Walker(Scene& s, std::vector<std::string>* log, Vec3 at) {
  Node& n = s.CreateNode("walker");
  n.SetPosition(at);
  n.AddComponent<Body>(false);
  n.AddComponent<CapsuleCollider>(0.5f, 2.0f);
  n.AddComponent<Recorder>(log);
  return n;
}

Node& Zone(Scene& s, std::vector<std::string>* log, const char* name, Vec3 at, Vec3 size) {
  Node& n = s.CreateNode(name);
  n.SetPosition(at);
  n.AddComponent<BoxCollider>(size, Vec3(0.0f), true);
  n.AddComponent<Recorder>(log);
  return n;
}

// Moves the node by `step` per frame for `frames` frames.
void Walk(Harness& h, Node& n, Vec3 step, int frames) {
  for (int i = 0; i < frames; ++i) {
    n.SetPosition(n.Position() + step);
    h.Step();
  }
}

}  // namespace

TEST(PhysicsContacts, BodyWalkingThroughATriggerEntersStaysAndExitsOnce) {
  Harness h;
  std::vector<std::string> log;
  Scene& s = h.Scene();
  Zone(s, &log, "zone", {0, 0, 0}, {2, 2, 2});
  Node& w = Walker(s, &log, {-3, 0, 0});
  h.Step();
  Walk(h, w, {0.05f, 0, 0}, 120);  // from x -3 to 3 in 2 s
  auto walker = Runs(Only(log, "walker."));
  auto zone = Runs(Only(log, "zone."));
  ASSERT_EQ(walker.size(), 3u) << ::testing::PrintToString(walker);
  EXPECT_EQ(walker[0], "walker.Enter:zone");
  EXPECT_EQ(walker[1].rfind("walker.Stay:zone x", 0), 0u);
  EXPECT_EQ(walker[2], "walker.Exit:zone");
  // Inside from x -1.5 to 1.5: 3 units at 3 units/s is 1 s, about 50 steps.
  const int stays = std::stoi(walker[1].substr(walker[1].rfind(" x") + 2));
  EXPECT_NEAR(stays, 50, 3);
  EXPECT_EQ(zone, (std::vector<std::string>{"zone.Enter:walker", "zone.Stay:walker x" + std::to_string(stays),
                                            "zone.Exit:walker"}));
}

TEST(PhysicsContacts, PairsAreDeliveredInCreationOrder) {
  Harness h;
  std::vector<std::string> log;
  Scene& s = h.Scene();
  // Created second but placed first along the path: order follows creation.
  Zone(s, &log, "b", {1, 0, 0}, {4, 2, 2});
  Zone(s, &log, "a", {0, 0, 0}, {4, 2, 2});
  Node& w = Walker(s, &log, {0, 0, 0});
  h.Step(3);
  ASSERT_GE(log.size(), 4u);
  EXPECT_EQ(std::vector<std::string>(log.begin(), log.begin() + 4),
            (std::vector<std::string>{"b.Enter:walker", "walker.Enter:b", "a.Enter:walker", "walker.Enter:a"}));
  (void)w;
}

TEST(PhysicsContacts, LandingOnLavaCollidesOnceAndRestsOnTop) {
  Harness h;
  std::vector<std::string> log;
  Scene& s = h.Scene();
  Node& lava = s.CreateNode("lava");
  lava.tag = "Lava";
  lava.SetPosition({0, -0.5f, 0});
  lava.AddComponent<BoxCollider>(Vec3(10, 1, 10));
  auto& lavaRec = lava.AddComponent<Recorder>(&log);
  Node& w = Walker(s, &log, {0, 3, 0});
  w.GetComponent<Body>()->useGravity = true;
  auto& rec = *w.GetComponent<Recorder>();
  h.StepSeconds(2.0f);
  EXPECT_EQ(log, (std::vector<std::string>{"lava.Hit:walker", "walker.Hit:lava"}));
  ASSERT_NE(rec.last.node, nullptr);
  EXPECT_EQ(rec.last.node->tag, "Lava");
  EXPECT_EQ(rec.last.thisCollider, w.GetComponent<Collider>());
  EXPECT_NEAR(rec.last.normal.y, 1.0f, 1e-3f);  // from the lava up towards the walker
  EXPECT_NEAR(lavaRec.last.normal.y, -1.0f, 1e-3f);
  EXPECT_NEAR(rec.last.point.y, 0.0f, 0.02f);
  // Resting on the top face: capsule centre one unit above it.
  EXPECT_NEAR(w.Position().y, 1.0f, 0.01f);
  EXPECT_TRUE(w.GetComponent<Body>()->IsGrounded());
  // Gravity off: no fall; on again: it stays on the ground, no second hit.
  w.GetComponent<Body>()->useGravity = false;
  w.SetPosition({0, 4, 0});
  h.StepSeconds(0.5f);
  EXPECT_FLOAT_EQ(w.Position().y, 4.0f);
  w.SetPosition({2, 1.0f, 2});
  w.GetComponent<Body>()->useGravity = true;
  h.StepSeconds(0.5f);
  EXPECT_NEAR(w.Position().y, 1.0f, 0.01f);
  EXPECT_EQ(log.size(), 4u);  // it left the lava while lifted, so it hit it once more
}

TEST(PhysicsContacts, BodyRestsOnEveryKindOfGroundWithoutSliding) {
  // The capsule (radius 0.5, 2 tall) rests with its lower cap on the surface:
  // its centre is 1 above a flat floor, and 0.5 / cos(20) + 0.5 above the
  // origin of a 20 degree ramp through it.
  const float onRamp = 0.5f / std::cos(20.0f * kDeg2Rad) + 0.5f;
  struct Case {
    const char* what;
    void (*build)(Node& ground);
    float centreY;
  } cases[] = {
      {"box", [](Node& g) { g.AddComponent<BoxCollider>(Vec3(20, 1, 20), Vec3(0, -0.5f, 0)); }, 1.0f},
      {"flat mesh",
       [](Node& g) {
         g.AddComponent<MeshCollider>().SetMesh({{-10, 0.5f, -10}, {10, 0.5f, -10}, {10, 0.5f, 10}, {-10, 0.5f, 10}},
                                                {0, 2, 1, 0, 3, 2});
       },
       1.5f},
      {"ramp mesh",
       [](Node& g) {
         const float t = std::tan(20.0f * kDeg2Rad) * 10.0f;
         g.AddComponent<MeshCollider>().SetMesh({{-10, -t, -10}, {10, t, -10}, {10, t, 10}, {-10, -t, 10}},
                                                {0, 2, 1, 0, 3, 2});
       },
       onRamp},
  };
  for (auto& c : cases) {
    Harness h;
    std::vector<std::string> log;
    Scene& s = h.Scene();
    c.build(s.CreateNode("ground"));
    Node& w = Walker(s, &log, {0, 4, 0});
    w.GetComponent<Body>()->useGravity = true;
    h.StepSeconds(1.5f);
    const Vec3 landed = w.Position();
    h.StepSeconds(2.0f);
    EXPECT_NEAR(landed.y, c.centreY, 0.02f) << c.what;
    EXPECT_NEAR(glm::length(w.Position() - landed), 0.0f, 0.01f) << c.what;  // no sliding, no sinking
    EXPECT_TRUE(w.GetComponent<Body>()->IsGrounded()) << c.what;
  }
}

TEST(PhysicsContacts, BodiesArePushedOutOfSolidsWhileGameCodeMovesThem) {
  Harness h;
  std::vector<std::string> log;
  Scene& s = h.Scene();
  Node& wall = s.CreateNode("wall");
  wall.SetPosition({2, 0, 0});
  wall.AddComponent<BoxCollider>(Vec3(1, 4, 10));  // face at x = 1.5
  Node& w = Walker(s, &log, {0, 0, 0});
  float maxX = -10.0f;
  for (int i = 0; i < 60; ++i) {
    w.SetPosition(w.Position() + Vec3(0.1f, 0, 0));  // keeps walking into the wall
    h.Step();
    maxX = std::max(maxX, w.Position().x);
  }
  // After each physics step the capsule stands outside the face; between two
  // steps game code may have moved it in by one frame's walk.
  EXPECT_NEAR(w.Position().x, 1.0f, 0.15f);
  EXPECT_LT(maxX, 1.25f);
  EXPECT_EQ(Runs(log), (std::vector<std::string>{"walker.Hit:wall"}));
  // Kinematic bodies are left where game code puts them.
  w.GetComponent<Body>()->isKinematic = true;
  w.SetPosition({1.5f, 0, 0});
  h.Step(5);
  EXPECT_FLOAT_EQ(w.Position().x, 1.5f);
}

TEST(PhysicsContacts, LeavingTheWorldEndsContactsWithoutExit) {
  struct Case {
    const char* what;
    void (*leave)(Node& zone);
    void (*back)(Node& zone);
  } cases[] = {
      {"collider disabled", [](Node& z) { z.GetComponent<BoxCollider>()->SetEnabled(false); },
       [](Node& z) { z.GetComponent<BoxCollider>()->SetEnabled(true); }},
      {"node deactivated", [](Node& z) { z.SetActive(false); }, [](Node& z) { z.SetActive(true); }},
  };
  for (auto& c : cases) {
    Harness h;
    std::vector<std::string> log;
    Scene& s = h.Scene();
    Node& zone = Zone(s, &log, "zone", {0, 0, 0}, {4, 4, 4});
    Walker(s, &log, {0, 0, 0});
    h.Step(5);
    c.leave(zone);
    log.clear();
    h.Step(10);
    EXPECT_TRUE(Only(log, "walker.").empty()) << c.what << ": " << ::testing::PrintToString(log);
    c.back(zone);
    h.Step(3);
    ASSERT_FALSE(Only(log, "walker.").empty()) << c.what;
    EXPECT_EQ(Only(log, "walker.")[0], "walker.Enter:zone") << c.what;
  }
}

TEST(PhysicsContacts, ACallbackThatSwitchesOffTheOtherSideStopsItsDelivery) {
  // A coin that its collector deactivates on the first touch is counted once.
  class Collector final : public Component {
   public:
    int coins = 0;
    void OnTriggerEnter(Collider& o) override {
      if (o.tag() != "Coin") return;
      ++coins;
      o.node().SetActive(false);
    }
  };
  Harness h;
  std::vector<std::string> log;
  Scene& s = h.Scene();
  Node& w = s.CreateNode("walker");
  w.AddComponent<Body>(false);
  w.AddComponent<CapsuleCollider>(0.5f, 2.0f);
  auto& col = w.AddComponent<Collector>();
  w.AddComponent<Recorder>(&log);
  Node& coin = Zone(s, &log, "coin", {0, 0, 0}, {1, 1, 1});
  coin.tag = "Coin";
  h.Step(10);
  EXPECT_EQ(col.coins, 1);
  // The walker was created first, so its side is served first; once the
  // collector has switched the coin off, neither its own recorder nor the
  // coin's hears of the contact.
  EXPECT_TRUE(log.empty()) << ::testing::PrintToString(log);
}

TEST(PhysicsContacts, MovingStaticTriggerMeetsABodyAndTwoStaticsNeverMeet) {
  Harness h;
  std::vector<std::string> log;
  Scene& s = h.Scene();
  Node& item = Zone(s, &log, "item", {5, 0, 0}, {1, 1, 1});
  Zone(s, &log, "pad", {0, 0, 0}, {3, 3, 3});  // static trigger the item passes through
  Walker(s, &log, {0, 0, 0});
  h.Step();
  log.clear();
  Walk(h, item, {-0.1f, 0, 0}, 100);  // pulled through the walker and the pad
  auto items = Runs(Only(log, "item."));
  ASSERT_EQ(items.size(), 3u) << ::testing::PrintToString(items);
  EXPECT_EQ(items[0], "item.Enter:walker");
  EXPECT_EQ(items[2], "item.Exit:walker");
}

TEST(PhysicsContacts, ColliderOnAChildOfABodyReportsToBothNodes) {
  Harness h;
  std::vector<std::string> log;
  Scene& s = h.Scene();
  Zone(s, &log, "zone", {0, 0, 0}, {2, 2, 2});
  Node& root = s.CreateNode("rival");
  root.SetPosition({0, 0, 0});
  root.AddComponent<Body>(false, true);
  root.AddComponent<Recorder>(&log);
  Node& probe = root.CreateChild("probe");
  probe.AddComponent<SphereCollider>(0.3f, Vec3(0.0f), true);
  probe.AddComponent<Recorder>(&log);
  h.Step(2);
  EXPECT_EQ(Only(log, "probe.").at(0), "probe.Enter:zone");
  EXPECT_EQ(Only(log, "rival.").at(0), "rival.Enter:zone");
  EXPECT_EQ(probe.GetComponent<Collider>()->AttachedBody(), root.GetComponent<Body>());
}
