/*
 * Tests the tween calls by creating a tween, advancing whole frames through the harness, then
 * reading back the node, the captured callback results and the tween handle. Most tests share a
 * fixture whose node sits in a fresh scene, and they express durations as frame counts: 1 s is 8
 * steps of 0.125 s. A tween takes effect only as frames are stepped, except where a kill with
 * completion applies the end value at once. Handles are kept past the end of a tween so its final
 * state can still be queried.
 */
#include "engine/tween/Tween.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "support/Harness.h"

using eng::Ease;
using eng::LoopType;
using eng::Vec3;
namespace Tweens = eng::Tweens;
using testing_support::Harness;

namespace {

// Frames of 1/8 s are exact in binary, so step counts land on tween ends exactly.
struct TweenTest : ::testing::Test {
  // Members are built in declaration order: the scene is taken from the harness and the node from
  // the scene, so this order must be kept.
  Harness h{{.frameDelta = 0.125f}};
  eng::Scene& scene = h.Scene();
  eng::Node& node = scene.CreateNode("Box");
};

TEST(Ease, EveryEaseStartsAtZeroAndEndsAtOne) {
  // Covers the enumerators from 0 through OutExpo; an ease placed after OutExpo would go untested
  // until this bound is moved.
  for (int i = 0; i <= static_cast<int>(Ease::OutExpo); ++i) {
    const auto e = static_cast<Ease>(i);
    EXPECT_FLOAT_EQ(eng::ApplyEase(e, 0.0f), 0.0f) << "ease " << i;
    EXPECT_FLOAT_EQ(eng::ApplyEase(e, 1.0f), 1.0f) << "ease " << i;
    EXPECT_FLOAT_EQ(eng::ApplyEase(e, 2.0f), 1.0f) << "ease " << i << " clamps";
  }
  // Hand-computed midpoints. InOutQuad at 0.25 gives 2 * 0.25^2 = 0.125, and at 0.75 the mirrored
  // half gives 1 - 2 * 0.25^2 = 0.875.
  struct Case {
    Ease ease;
    float t, want;
  } cases[] = {
      {Ease::Linear, 0.25f, 0.25f},     {Ease::InQuad, 0.5f, 0.25f},      {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f}, {Ease::InOutQuad, 0.75f, 0.875f}, {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},   {Ease::InOutSine, 0.5f, 0.5f},
  };
  for (auto& c : cases) EXPECT_NEAR(eng::ApplyEase(c.ease, c.t), c.want, 1e-5f) << static_cast<int>(c.ease);
  // Back eases leave the range in between: that is their point.
  EXPECT_GT(eng::ApplyEase(Ease::OutBack, 0.7f), 1.0f);
  EXPECT_LT(eng::ApplyEase(Ease::InBack, 0.3f), 0.0f);
}

TEST_F(TweenTest, MoveLandsOnTargetAndCompletesOnce) {
  node.SetPosition({1, 0, 0});
  int completions = 0;
  auto t = Tweens::Move(node, {5, 2, 0}, 1.0f)->SetEase(Ease::Linear)->OnComplete([&] { ++completions; });
  // Four frames are 0.5 s of a 1 s linear move, so x is 1 + (5 - 1) * 0.5 = 3 and y is 1.
  h.Step(4);
  EXPECT_NEAR(node.Position().x, 3.0f, 1e-5f);
  EXPECT_NEAR(node.Position().y, 1.0f, 1e-5f);
  EXPECT_TRUE(t->IsActive());
  h.Step(4);
  EXPECT_EQ(node.Position(), Vec3(5, 2, 0));
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(t->IsActive());
  EXPECT_TRUE(t->IsComplete());
  // Extra frames after the end show that completion is not reported again and that the finished
  // tween has left the engine's count, although the handle is still held here.
  h.Step(4);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(h.engine().tweens().Count(), 0u);
}

TEST_F(TweenTest, AxisAndLocalVariantsTouchOnlyTheirValue) {
  eng::Node& parent = scene.CreateNode("Parent");
  parent.SetPosition({10, 0, 0});
  eng::Node& child = parent.CreateChild("Child");
  child.SetLocalPosition({1, 1, 1});
  child.SetLocalScale({1, 1, 1});
  Tweens::LocalMoveY(child, 4.0f, 0.5f);
  Tweens::MoveX(node, 7.0f, 0.5f);
  Tweens::ScaleY(child, -1.0f, 0.5f);
  h.Step(4);
  EXPECT_EQ(child.LocalPosition(), Vec3(1, 4, 1));
  // The world position is the parent's x of 10 added to the local (1, 4, 1).
  EXPECT_EQ(child.Position(), Vec3(11, 4, 1));
  EXPECT_EQ(child.LocalScale(), Vec3(1, -1, 1));
  EXPECT_EQ(node.Position(), Vec3(7, 0, 0));
}

TEST_F(TweenTest, DelayHoldsTheStartAndReadsStartValueAfterIt) {
  // The delay takes 4 frames and the move another 8. The node is moved to x = 2 halfway through
  // the delay, so the midpoint of the move is 2 + (10 - 2) * 0.5 = 6, not 5.
  auto t = Tweens::MoveX(node, 10.0f, 1.0f)->SetEase(Ease::Linear)->SetDelay(0.5f);
  h.Step(2);
  node.SetPosition({2, 0, 0});  // moved during the delay: the tween starts from here
  h.Step(2);
  EXPECT_FLOAT_EQ(node.Position().x, 2.0f);
  h.Step(4);
  EXPECT_NEAR(node.Position().x, 6.0f, 1e-5f);
  h.Step(4);
  EXPECT_FLOAT_EQ(node.Position().x, 10.0f);
  // Elapsed leaves out the delay: 12 frames, or 1.5 s, have passed, yet it reads 1.0.
  EXPECT_FLOAT_EQ(t->Elapsed(), 1.0f);
}

TEST_F(TweenTest, LoopsRestartAndYoyo) {
  struct Case {
    int cycles;
    LoopType type;
    int frames;  // 4 frames per cycle
    float wantX;
    bool wantActive;
  } cases[] = {
      {3, LoopType::Restart, 6, 0.5f, true},                                         // half way through cycle 2
      {3, LoopType::Restart, 12, 1.0f, false}, {2, LoopType::Yoyo, 5, 0.75f, true},  // coming back
      {2, LoopType::Yoyo, 8, 0.0f, false},                                           // an even count ends at the start
      {3, LoopType::Yoyo, 12, 1.0f, false},    {-1, LoopType::Yoyo, 402, 0.5f, true},  // forever
  };
  // Frames divided by 4 give the cycle position. Yoyo after 5 frames is 1.25 cycles, a quarter of
  // the way back, so x is 0.75. After 402 frames it is 100.5 cycles; cycle index 100 is even and
  // runs forward, giving 0.5. Completion counts once for the whole set of loops, not per cycle.
  for (auto& c : cases) {
    node.SetPosition({0, 0, 0});
    int done = 0;
    auto t =
        Tweens::MoveX(node, 1.0f, 0.5f)->SetEase(Ease::Linear)->SetLoops(c.cycles, c.type)->OnComplete([&] { ++done; });
    h.Step(c.frames);
    EXPECT_NEAR(node.Position().x, c.wantX, 1e-5f) << c.cycles << " cycles, " << c.frames << " frames";
    EXPECT_EQ(t->IsActive(), c.wantActive) << c.cycles << " cycles";
    EXPECT_EQ(done, c.wantActive ? 0 : 1);
    // The cases share one node, so a tween left running would keep writing x during the next case,
    // and its callback refers to this iteration's local counter.
    t->Kill();
  }
}

TEST_F(TweenTest, UnscaledTweenRunsWhilePausedAndScaledOneWaits) {
  eng::Node& other = scene.CreateNode("Other");
  h.engine().time.timeScale = 0.0f;
  // SetUpdate(true) makes this tween advance on unscaled time, so it finishes with the time scale
  // at 0.
  Tweens::MoveX(node, 1.0f, 0.5f)->SetUpdate(true);
  auto scaled = Tweens::MoveX(other, 1.0f, 0.5f);
  h.Step(4);
  EXPECT_FLOAT_EQ(node.Position().x, 1.0f);
  EXPECT_FLOAT_EQ(other.Position().x, 0.0f);
  EXPECT_TRUE(scaled->IsActive());
  h.engine().time.timeScale = 1.0f;
  h.Step(4);
  EXPECT_FLOAT_EQ(other.Position().x, 1.0f);
}

TEST_F(TweenTest, YawTurnsTheShortWayThroughZero) {
  Harness fine;  // 60 steps per second: many samples along the turn
  eng::Node& n = fine.Scene().CreateNode("Turner");
  n.SetEulerAngles({0, 350, 0});
  Tweens::Rotate(n, {0, 10, 0}, 1.0f)->SetEase(Ease::Linear);
  bool passedZero = false;
  // The short turn is 20 degrees over 60 steps, about a third of a degree per step, so some
  // samples must fall within 1 degree of zero. The 10 extra steps check that the yaw holds at the
  // target.
  for (int i = 0; i < 70; ++i) {
    fine.Step();
    const float yaw = n.EulerAngles().y;
    EXPECT_TRUE(yaw >= 349.99f || yaw <= 10.01f) << "yaw " << yaw << " went the long way";
    passedZero = passedZero || yaw < 1.0f || yaw > 359.0f;
  }
  EXPECT_TRUE(passedZero);
  EXPECT_NEAR(n.EulerAngles().y, 10.0f, 1e-3f);
}

TEST_F(TweenTest, RotateWorldTargetUnderARotatedParentAndLocalTarget) {
  eng::Node& parent = scene.CreateNode("Parent");
  parent.SetEulerAngles({0, 90, 0});
  eng::Node& child = parent.CreateChild("Child");
  eng::Node& other = parent.CreateChild("Other");
  Tweens::Rotate(child, {0, 30, 0}, 0.5f);
  Tweens::LocalRotate(other, {0, 30, 0}, 0.5f);
  // Under a parent yawed by 90, a world yaw of 30 needs a local yaw of 30 - 90 = -60, read back as
  // 300. The local target of 30 gives 90 + 30 = 120 in the world.
  h.Step(4);
  EXPECT_NEAR(child.EulerAngles().y, 30.0f, 1e-3f);
  EXPECT_NEAR(child.LocalEulerAngles().y, 300.0f, 1e-3f);
  EXPECT_NEAR(other.LocalEulerAngles().y, 30.0f, 1e-3f);
  EXPECT_NEAR(other.EulerAngles().y, 120.0f, 1e-3f);
}

TEST_F(TweenTest, KillOfATargetStopsOrCompletesItsTweensOnly) {
  eng::Node& other = scene.CreateNode("Other");
  int completions = 0;
  Tweens::MoveX(node, 4.0f, 1.0f)->OnComplete([&] { ++completions; });
  Tweens::ScaleX(node, 3.0f, 1.0f)->OnComplete([&] { ++completions; });
  auto untouched = Tweens::MoveX(other, 4.0f, 1.0f);
  h.Step(2);
  const float x = node.Position().x;
  // Kill returns how many tweens it ended, here the move and the scale. Without the second
  // argument the values stay where they are and completion is not called.
  EXPECT_EQ(Tweens::Kill(node), 2);
  h.Step(2);
  EXPECT_FLOAT_EQ(node.Position().x, x);
  EXPECT_EQ(completions, 0);
  EXPECT_TRUE(untouched->IsActive());

  Tweens::MoveX(node, 9.0f, 1.0f)->OnComplete([&] { ++completions; });
  // With true, the kill itself writes the end value and calls completion; no frame is stepped in
  // between. The count is 1 because the two tweens killed earlier are no longer counted.
  EXPECT_EQ(Tweens::Kill(node, true), 1);
  EXPECT_FLOAT_EQ(node.Position().x, 9.0f);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, DestroyedTargetDiesQuietly) {
  eng::Node& doomed = scene.CreateNode("Doomed");
  bool called = false;
  auto t = Tweens::Move(doomed, {1, 1, 1}, 1.0f)->OnComplete([&] { called = true; })->OnUpdate([&] {});
  struct Owner : eng::Component {};
  auto& owner = node.AddComponent<Owner>();
  float last = -1.0f;
  // This tween only feeds a callback, so SetTarget ties its life to the component: destroying the
  // component ends it.
  auto bound = Tweens::Float(0, 1, 1.0f, [&](float v) { last = v; })->SetTarget(&owner);
  h.Step();
  doomed.Destroy();
  node.DestroyComponent(&owner);
  // Twenty frames are 2.5 s, well past both 1 s durations, so a surviving tween would have
  // completed and pushed last to 1.
  h.Step(20);
  EXPECT_FALSE(t->IsActive());
  EXPECT_FALSE(t->IsComplete());
  EXPECT_FALSE(called);
  EXPECT_FALSE(bound->IsActive());
  EXPECT_LT(last, 0.5f);
  EXPECT_EQ(t->Target(), nullptr);
  EXPECT_EQ(h.engine().tweens().Count(), 0u);
  t->Kill(true);  // killing a dead tween is harmless and still calls nothing
  EXPECT_FALSE(called);
}

TEST_F(TweenTest, FloatTweenWithNoLengthCompletesOnFirstStep) {
  for (float len : {0.0f, -3.0f}) {
    std::vector<float> seen;
    bool done = false;
    Tweens::Float(0.3f, 1.0f, len, [&](float v) { seen.push_back(v); })->OnComplete([&] { done = true; });
    // A zero or negative length delivers the end value in a single call; the start value 0.3 is
    // never passed to the callback.
    h.Step();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_FLOAT_EQ(seen[0], 1.0f);
    EXPECT_TRUE(done);
  }
}

TEST_F(TweenTest, TweensMadeOrKilledInsideCallbacks) {
  std::vector<std::string> log;
  eng::TweenRef second, victim, self;
  victim = Tweens::MoveZ(node, 5.0f, 2.0f)->OnComplete([&] { log.push_back("victim"); });
  Tweens::Float(0, 1, 0.25f, [](float) {})->OnComplete([&] {
    log.push_back("first");
    // Runs while the engine is stepping its tweens, so both ending another tween and adding a new
    // one must work during that pass.
    victim->Kill();
    second =
        Tweens::Float(0, 1, 0.25f, [&](float) { log.push_back("step"); })->OnComplete([&] { log.push_back("second"); });
  });
  self = Tweens::Float(0, 1, 1.0f, [](float) {});
  self->OnUpdate([&] { self->Kill(); });  // kills itself mid-step
  // A numeric callback that kills its tween and then reads its own captures.
  eng::TweenRef killer;
  std::vector<std::string> afterKill;
  // The handle is captured by reference because it is assigned only after Float returns. The
  // closure owns tag, so the callback must outlive the kill until it returns; 40 characters are
  // meant to exceed a string's inline storage, so that a premature release touches heap memory.
  killer = Tweens::Float(0, 1, 1.0f, [&killer, &afterKill, tag = std::string(40, 'k')](float) {
    killer->Kill();
    afterKill.push_back(tag);
  });
  h.Step(2);
  // The tween made in the first one's completion takes its first step a frame later.
  EXPECT_EQ(log, (std::vector<std::string>{"first"}));
  // The second tween lasts 2 frames, so it logs a step on each and completes on the latter.
  h.Step(2);
  EXPECT_EQ(log, (std::vector<std::string>{"first", "step", "step", "second"}));
  EXPECT_FALSE(victim->IsActive());
  EXPECT_FALSE(self->IsActive());
  EXPECT_FALSE(killer->IsActive());
  EXPECT_EQ(afterKill, std::vector<std::string>{std::string(40, 'k')});
  // A kill of everything from a completion callback is safe too.
  Tweens::Float(0, 1, 0.125f, [](float) {})->OnComplete([&] { h.engine().tweens().KillAll(); });
  Tweens::MoveY(node, 3.0f, 1.0f);
  // The short tween completes on the first frame and clears the rest; the 8-frame move would
  // otherwise still be counted.
  h.Step(2);
  EXPECT_EQ(h.engine().tweens().Count(), 0u);
}

TEST_F(TweenTest, TweenMadeInUpdateStepsInTheSameFrame) {
  struct Starter : eng::Component {
    float seen = -1.0f;
    bool made = false;
    void Update() override {
      if (made) return;
      made = true;
      eng::Tweens::Float(0, 1, 1.0f, [this](float v) { seen = v; })->SetEase(Ease::Linear);
    }
  };
  auto& s = node.AddComponent<Starter>();
  h.Step();  // Start runs the frame after creation, Update with it
  ASSERT_TRUE(s.made);
  // One frame of a 1 s linear tween gives 0.125, so tweens are stepped after Update within a
  // frame.
  EXPECT_FLOAT_EQ(s.seen, 0.125f);
}

TEST_F(TweenTest, ShakeStaysWithinStrengthAndEndsOnTheStartRotation) {
  node.SetLocalEulerAngles({0, 45, 0});
  const eng::Quat start = node.LocalRotation();
  float maxAngle = 0.0f;
  bool done = false;
  Tweens::ShakeRotation(node, 1.0f, Vec3(0, 0, 20), 10, 90, true)->SetUpdate(true)->OnComplete([&] { done = true; });
  h.engine().time.timeScale = 0.0f;  // the reward popup shakes while paused
  // Samples 7 of the 8 frames and leaves the last for the completion check. The angle is measured
  // relative to the start rotation, so the node's initial 45 degree yaw does not count towards the
  // 20 degree limit.
  for (int i = 0; i < 7; ++i) {
    h.Step();
    const eng::Quat rel = glm::inverse(start) * node.LocalRotation();
    maxAngle = std::max(maxAngle, glm::degrees(glm::angle(rel)));
  }
  EXPECT_GT(maxAngle, 1.0f);
  EXPECT_LE(maxAngle, 20.0f + 1e-3f);
  h.Step();
  EXPECT_TRUE(done);
  EXPECT_NEAR(glm::angle(glm::inverse(start) * node.LocalRotation()), 0.0f, 1e-4f);
}

}  // namespace
