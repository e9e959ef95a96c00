/*
 * Pins down the behaviour of nodes and of the maths under their transforms. The first tests cover
 * handles that outlive their object and the Euler angle conventions; the node tests then rely on
 * those conventions to work out poses by hand for LookAt and reparenting. The rest cover
 * activation through a parent, lookup by path, and templates, where the point is that Awake waits
 * until the template has finished setting fields.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "support/Harness.h"

using eng::Vec3;
using testing_support::Harness;

namespace {

// Compares each axis within 1e-4, because poses that went through rotations carry rounding errors.
void ExpectNear(const Vec3& got, const Vec3& want, const char* what) {
  EXPECT_NEAR(got.x, want.x, 1e-4f) << what;
  EXPECT_NEAR(got.y, want.y, 1e-4f) << what;
  EXPECT_NEAR(got.z, want.z, 1e-4f) << what;
}

TEST(Handles, StaleHandleReadsEmptyEvenWhenItsSlotIsReused) {
  Harness h;
  struct Plain : eng::Component {};
  eng::Node& n = h.Scene().CreateNode("Doomed");
  eng::Handle<eng::Node> node = n.GetHandle();
  eng::Handle<eng::Component> comp = n.AddComponent<Plain>().GetHandle();
  ASSERT_EQ(node.Get(), &n);
  n.Destroy();
  EXPECT_TRUE(node);  // destruction waits for the end of the frame
  h.Step();
  EXPECT_FALSE(node);
  EXPECT_EQ(node.Get(), nullptr);
  // Destroying the node takes its components with it, so a handle to one of them goes empty in the
  // same step.
  EXPECT_EQ(comp.Get(), nullptr);
  // New objects take the freed slots; the old handles still read empty.
  for (int i = 0; i < 4; ++i) h.Scene().CreateNode("Fresh").AddComponent<Plain>();
  EXPECT_EQ(node.Get(), nullptr);
  EXPECT_EQ(comp.Get(), nullptr);
  EXPECT_EQ(eng::Handle<eng::Node>().Get(), nullptr);
}

TEST(Math, EulerRoundTripAndConventions) {
  // Pitch stays strictly between -90 and 90 once wrapped (359 counts as -1). At exactly 90 up or
  // down, yaw and roll turn about the same axis, so the angles could not be recovered uniquely and
  // a round trip would prove nothing.
  const Vec3 cases[] = {{0, 0, 0},     {0, 90, 0},    {30, 0, 0},   {0, 0, 45},  {10, 200, 30},
                        {-20, 350, 5}, {80, 10, 300}, {45, 45, 45}, {0, -90, 0}, {359, 1, 181}};
  for (const Vec3& e : cases) {
    const Vec3 back = eng::QuatToEuler(eng::EulerToQuat(e));
    // Results are expected in the range from 0 up to but not including 360, so an input of -20
    // must come back as 340 and -90 as 270.
    const Vec3 want(eng::WrapAngle360(e.x), eng::WrapAngle360(e.y), eng::WrapAngle360(e.z));
    // Plain subtraction would read 359.9995 against 0 as nearly a full turn. DeltaAngle takes the
    // short way round and gives about 0.0005.
    for (int i = 0; i < 3; ++i)
      EXPECT_NEAR(eng::DeltaAngle(back[i], want[i]), 0.0f, 1e-3f) << e.x << "," << e.y << "," << e.z << " axis " << i;
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(back[i], 0.0f);
      EXPECT_LT(back[i], 360.0f);
    }
  }
  // Yaw 90 faces +x; positive pitch looks down; roll is applied before yaw.
  ExpectNear(eng::EulerToQuat({0, 90, 0}) * Vec3(0, 0, 1), {1, 0, 0}, "yaw 90 forward");
  ExpectNear(eng::YawForward(90), {1, 0, 0}, "YawForward(90)");
  ExpectNear(eng::YawForward(0), {0, 0, 1}, "YawForward(0)");
  EXPECT_LT((eng::EulerToQuat({30, 0, 0}) * Vec3(0, 0, 1)).y, 0.0f);
  // Roll 90 takes +y to -x, then yaw 90 takes -x to +z. In the other order yaw would leave +y
  // alone and roll would end at -x, so this vector tells the two orders apart.
  ExpectNear(eng::EulerToQuat({0, 90, 90}) * Vec3(0, 1, 0), {0, 0, 1}, "roll then yaw");
  // The result is signed, from the first angle to the second by the short way: 350 to 10 crosses
  // zero for +20. An exact half turn comes out as +180, not -180.
  EXPECT_FLOAT_EQ(eng::DeltaAngle(350, 10), 20.0f);
  EXPECT_FLOAT_EQ(eng::DeltaAngle(10, 350), -20.0f);
  EXPECT_FLOAT_EQ(eng::DeltaAngle(0, 180), 180.0f);
}

TEST(Nodes, LookAtAndForwardFollowTheYawConvention) {
  Harness h;
  eng::Node& n = h.Scene().CreateNode("Eye");
  n.SetPosition({1, 0, 1});
  n.LookAt({4, 0, 1});
  EXPECT_NEAR(n.EulerAngles().y, 90.0f, 1e-3f);
  ExpectNear(n.Forward(), {1, 0, 0}, "forward after LookAt");
  // The offset from the eye is (0, -3, 3), which is 45 degrees down while facing +z.
  n.LookAt({1, -3, 4});
  ExpectNear(n.Forward(), glm::normalize(Vec3(0, -3, 3)), "looking down");
}

TEST(Nodes, ReparentKeepsOrResetsTheWorldPose) {
  Harness h;
  eng::Scene& s = h.Scene();
  eng::Node& parent = s.CreateNode("Parent");
  parent.SetPosition({10, 0, 0});
  parent.SetEulerAngles({0, 90, 0});
  parent.SetLocalScale(Vec3(2.0f));
  // The parent sits at x 10 with yaw 90 and scale 2. Kept: the offset (-9, 2, 3) turned back by 90
  // degrees is (-3, 2, -9), and halved it is (-1.5, 1, -4.5). Reset: (1, 2, 3) doubled is (2, 4,
  // 6), turned it is (6, 4, -2), and moved by 10 it is (16, 4, -2).
  struct Case {
    bool keep;
    Vec3 wantWorld, wantLocal;
  } cases[] = {
      // Kept: the world pose is unchanged, the local values absorb the parent.
      {true, {1, 2, 3}, {-1.5f, 1.0f, -4.5f}},
      // Reset: the local values stay, so the world pose follows the parent.
      {false, {16, 4, -2}, {1, 2, 3}},
  };
  for (auto& c : cases) {
    eng::Node& n = s.CreateNode("Item");
    n.SetPosition({1, 2, 3});
    n.SetEulerAngles({0, 30, 0});
    n.SetParent(&parent, c.keep);
    ExpectNear(n.Position(), c.wantWorld, c.keep ? "kept world" : "reset world");
    ExpectNear(n.LocalPosition(), c.wantLocal, c.keep ? "kept local" : "reset local");
    // With the local rotation left alone the yaws add up, 90 from the parent plus 30. With the
    // pose kept the node still faces 30.
    EXPECT_NEAR(n.EulerAngles().y, c.keep ? 30.0f : 120.0f, 1e-3f);
    ExpectNear(n.LossyScale(), c.keep ? Vec3(1.0f) : Vec3(2.0f), "scale");
    EXPECT_EQ(n.Parent(), &parent);
    // Back to the root, keeping the pose: nothing moves.
    const Vec3 world = n.Position();
    n.SetParent(nullptr, true);
    ExpectNear(n.Position(), world, "back at the root");
    EXPECT_EQ(n.Parent(), nullptr);
  }
  // A node cannot become a child of its own descendant.
  eng::Node& kid = parent.CreateChild("Kid");
  // The request is refused and both links stay as they were; accepting it would cut the pair off
  // from the root in a loop.
  parent.SetParent(&kid);
  EXPECT_EQ(parent.Parent(), nullptr);
  EXPECT_EQ(kid.Parent(), &parent);
}

TEST(Nodes, ReparentUnderAnInactiveParentDeactivates) {
  Harness h;
  struct Count : eng::Component {
    int disables = 0, enables = 0;
    void OnEnable() override { ++enables; }
    void OnDisable() override { ++disables; }
  };
  eng::Node& off = h.Scene().CreateNode("Off", false);
  eng::Node& n = h.Scene().CreateNode("N");
  // The node is active here, so this already counts one enable; switching the new parent on later
  // makes it two.
  auto& c = n.AddComponent<Count>();
  n.SetParent(&off);
  EXPECT_FALSE(n.ActiveInHierarchy());
  // Reparenting leaves the node's own flag on, which is why activating the parent is enough to
  // bring it back.
  EXPECT_TRUE(n.ActiveSelf());
  EXPECT_EQ(c.disables, 1);
  off.SetActive(true);
  EXPECT_EQ(c.enables, 2);
}

TEST(Nodes, FindByPath) {
  Harness h;
  eng::Scene& s = h.Scene();
  eng::Node& root = s.CreateNode("Canvas");
  eng::Node& panel = root.CreateChild("Panel");
  eng::Node& text = panel.CreateChild("Text");
  eng::Node& second = root.CreateChild("Panel");  // same name: the first wins
  second.CreateChild("Only");
  // Each segment matches direct children only, so "Text" is not found from the root. The search
  // does not go back to try the second Panel, so "Panel/Only" fails. Empty segments are skipped,
  // and an empty path gives the node itself.
  struct Case {
    const char* path;
    eng::Node* want;
  } fromRoot[] = {
      {"Panel", &panel},      {"Panel/Text", &text},   {"Panel/Missing", nullptr}, {"", &root},
      {"Panel//Text", &text}, {"Panel/Only", nullptr}, {"Text", nullptr},
  };
  for (auto& c : fromRoot) EXPECT_EQ(root.Find(c.path), c.want) << '"' << c.path << '"';
  EXPECT_EQ(s.Find("Canvas/Panel/Text"), &text);
  EXPECT_EQ(s.Find("Canvas"), &root);
  EXPECT_EQ(s.Find("Nope/Panel"), nullptr);
  EXPECT_EQ(root.Child(1), &second);
  // An index past the last child gives null.
  EXPECT_EQ(root.Child(9), nullptr);
  EXPECT_EQ(text.Path(), "Canvas/Panel/Text");
  // Inactive nodes are found too.
  panel.SetActive(false);
  EXPECT_EQ(s.Find("Canvas/Panel/Text"), &text);
  // The harness also looks in the persistent scene.
  eng::Node& keep = s.CreateNode("Services");
  keep.CreateChild("Ads");
  keep.DontDestroyOnLoad();
  EXPECT_NE(h.Find("Services/Ads"), nullptr);
}

struct Speed : eng::Component {
  float speed = 1.0f;
  // Stays at -1 until Awake has run, so it shows both whether Awake ran and which speed it saw.
  float seenInAwake = -1.0f;
  bool childActiveInAwake = false;
  void Awake() override {
    seenInAwake = speed;
    // Tells whether the children already count as active when their parent wakes.
    if (node().ChildCount() > 0) childActiveInAwake = node().Child(0)->ActiveInHierarchy();
  }
};

TEST(Templates, InstantiateRunsAwakeAfterTheTemplateSetItsFields) {
  Harness h;
  eng::Scene& s = h.Scene();
  eng::Template rival = [](eng::Node& root) {
    auto& sp = root.AddComponent<Speed>();
    root.CreateChild("Model").AddComponent<Speed>().speed = 3.0f;
    sp.speed = 5.0f;  // set after AddComponent: Awake must still see it
    root.SetLocalPosition({1, 0, 0});
  };
  eng::Node& parent = s.CreateNode("Pool");
  eng::Node& a = parent.Instantiate(rival, "Rival");
  Speed* sp = a.GetComponent<Speed>();
  ASSERT_NE(sp, nullptr);
  EXPECT_EQ(sp->seenInAwake, 5.0f);
  EXPECT_TRUE(sp->childActiveInAwake);
  EXPECT_EQ(a.Find("Model")->GetComponent<Speed>()->seenInAwake, 3.0f);
  EXPECT_EQ(a.Parent(), &parent);
  EXPECT_EQ(a.Name(), "Rival");
  // A template that leaves its root off: nothing wakes until it is switched on.
  eng::Node& b = s.Instantiate(
      [&](eng::Node& root) {
        // A template is a callable on a root node, so one can run another on the same root.
        // Switching the root off afterwards leaves the fields set and Awake still to come.
        rival(root);
        root.SetActive(false);
      },
      nullptr, "Sleeper");
  EXPECT_FALSE(b.ActiveSelf());
  EXPECT_EQ(b.GetComponent<Speed>()->seenInAwake, -1.0f);
  b.SetActive(true);
  EXPECT_EQ(b.GetComponent<Speed>()->seenInAwake, 5.0f);
  // Nested templates wake with the outer one.
  eng::Node& c =
      s.Instantiate([&](eng::Node& root) { root.Instantiate(rival, "Inner").GetComponent<Speed>()->speed = 9.0f; });
  // The inner template sets 5 and the outer one overwrites it with 9 after the inner Instantiate
  // has returned. Seeing 9 proves that the inner Awake waited for the outer template to end.
  EXPECT_EQ(c.Find("Inner")->GetComponent<Speed>()->seenInAwake, 9.0f);
}

}  // namespace
