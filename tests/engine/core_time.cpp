#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/tween/Tween.h"
#include "support/Harness.h"

using testing_support::Harness;

namespace {

struct Plain : eng::Component {};

struct TimeTest : ::testing::Test {
  Harness h{{.frameDelta = 0.125f}};
  eng::Node& node = h.Scene().CreateNode("Owner");
  Plain& owner = node.AddComponent<Plain>();
};

TEST_F(TimeTest, TimersRunOnScaledTimeAndKeepRunningOnAnInactiveNode) {
  int fired = 0;
  owner.Once("Kill", 0.5f, [&] { ++fired; });
  node.SetActive(false);  // an inactive owner's timers still run
  h.Step(2);
  h.engine().time.timeScale = 0.0f;  // paused: nothing moves on
  h.Step(20);
  EXPECT_EQ(fired, 0);
  EXPECT_TRUE(owner.IsPending("Kill"));
  h.engine().time.timeScale = 1.0f;
  h.Step(2);
  EXPECT_EQ(fired, 1);
  EXPECT_FALSE(owner.IsPending("Kill"));
}

TEST_F(TimeTest, RepeatFiresEveryPeriodAtMostOncePerFrame) {
  std::vector<double> at;
  const double t0 = h.engine().time.time;
  owner.Repeat("MathTime", 0.25f, 0.25f, [&] { at.push_back(h.engine().time.time - t0); });
  h.Step(8);
  EXPECT_EQ(at, (std::vector<double>{0.25, 0.5, 0.75, 1.0}));
  // A stall of many periods fires once, not in a burst.
  at.clear();
  h.clock().Advance(0.3);  // capped frame step: 0.333 s of game time, more than one period
  h.Step();
  EXPECT_EQ(at.size(), 1u);
}

TEST_F(TimeTest, CancelByNameStopsEveryPendingCallOfThatNameOnly) {
  Plain& other = node.AddComponent<Plain>();
  std::vector<std::string> log;
  owner.Once("Run", 0.25f, [&] { log.push_back("run1"); });
  owner.Once("Run", 0.5f, [&] { log.push_back("run2"); });
  owner.Once("Idle", 0.25f, [&] { log.push_back("idle"); });
  other.Once("Run", 0.25f, [&] { log.push_back("other"); });
  owner.Repeat("Tick", 0.125f, 0.125f, [&] {
    log.push_back("tick");
    owner.Cancel("Tick");  // a repeating timer may cancel itself
  });
  owner.Cancel("Run");
  EXPECT_FALSE(owner.IsPending("Run"));
  EXPECT_TRUE(other.IsPending("Run"));
  h.Step(6);
  EXPECT_EQ(log, (std::vector<std::string>{"tick", "idle", "other"}));
}

TEST_F(TimeTest, TimersDieWithTheirComponent) {
  int fired = 0;
  owner.Once("Later", 0.25f, [&] { ++fired; });
  node.DestroyComponent(&owner);
  h.Step(4);
  EXPECT_EQ(fired, 0);
  EXPECT_EQ(h.engine().timers.Count(), 0u);
}

TEST_F(TimeTest, RealSecondsWaitFinishesWhileTimeScaleIsZero) {
  std::vector<std::string> log;
  h.engine().time.timeScale = 0.0f;
  owner.StartTask([](std::vector<std::string>& out) -> eng::Task {
    co_await eng::WaitRealSeconds(0.5f);
    out.push_back("real");
  }(log));
  owner.StartTask([](std::vector<std::string>& out) -> eng::Task {
    co_await eng::WaitSeconds(0.5f);
    out.push_back("scaled");
  }(log));
  h.Step(3);
  EXPECT_TRUE(log.empty());
  h.Step(1);
  EXPECT_EQ(log, std::vector<std::string>{"real"});
  h.Step(10);
  EXPECT_EQ(log, std::vector<std::string>{"real"});
  h.engine().time.timeScale = 1.0f;
  h.Step(4);
  EXPECT_EQ(log, (std::vector<std::string>{"real", "scaled"}));
}

// Logs the frame and phase at which each wait resumes, against markers from
// Update, a timer, a tween and LateUpdate.
struct Phases : eng::Component {
  std::vector<std::string> log;
  bool flag = false;
  void Mark(const std::string& what) { log.push_back(what + "@" + std::to_string(E().time.frameCount)); }
  void Update() override { Mark("update"); }
  void LateUpdate() override { Mark("late"); }
};

eng::Task Waits(Phases& p) {
  p.Mark("begin");
  co_await eng::NextFrame();
  p.Mark("next");
  co_await eng::EndOfFrame();
  p.Mark("end");
  co_await eng::WaitUntil([&p] { return p.flag; });
  p.Mark("until");
}

TEST(Tasks, NextFrameEndOfFrameAndWaitUntilResumeInTheirPhases) {
  Harness h;
  auto& p = h.Scene().CreateNode("P").AddComponent<Phases>();
  h.Step();  // Start has run; frame 2 was the first with Update
  p.log.clear();
  const long f = h.engine().time.frameCount;
  p.StartTask(Waits(p));  // runs at once up to the first wait
  h.Step();
  p.Once("t", 0.0f, [&p] { p.Mark("timer"); });
  h.Step();
  p.flag = true;
  h.Step();
  auto at = [](const char* what, long frame) { return std::string(what) + "@" + std::to_string(frame); };
  EXPECT_EQ(p.log,
            (std::vector<std::string>{at("begin", f), at("update", f + 1), at("next", f + 1), at("late", f + 1),
                                      at("end", f + 1), at("update", f + 2), at("timer", f + 2), at("late", f + 2),
                                      at("update", f + 3), at("until", f + 3), at("late", f + 3)}));
  EXPECT_EQ(h.engine().tasks.Count(), 0u);
}

TEST_F(TimeTest, DeactivationEndsANodesTasksAndFreesTheirLocals) {
  struct Guard {
    bool* freed;
    ~Guard() { *freed = true; }
  };
  int steps = 0;
  bool freed = false;
  eng::Node& child = node.CreateChild("Child");
  Plain& worker = child.AddComponent<Plain>();
  worker.StartTask([](int& count, bool& gone) -> eng::Task {
    Guard g{&gone};
    while (true) {
      co_await eng::NextFrame();
      ++count;
    }
  }(steps, freed));
  h.Step(3);
  EXPECT_EQ(steps, 3);
  node.SetActive(false);  // the parent: the child's tasks end too
  EXPECT_TRUE(freed);
  node.SetActive(true);
  h.Step(3);
  EXPECT_EQ(steps, 3);  // reactivation does not bring a task back
  EXPECT_EQ(h.engine().tasks.Count(), 0u);
  // An inactive owner starts nothing, and says so.
  node.SetActive(false);
  eng::Log::SetQuiet(true);
  worker.StartTask([](int& count) -> eng::Task {
    ++count;
    co_return;
  }(steps));
  eng::Log::SetQuiet(false);
  EXPECT_EQ(steps, 3);
  EXPECT_NE(eng::Log::LastError().find("Owner/Child"), std::string::npos);
}

TEST_F(TimeTest, StopAllTasksFromInsideATaskAndStartingTasksFromTasks) {
  std::vector<std::string> log;
  owner.StartTask([](Plain& o, std::vector<std::string>& out) -> eng::Task {
    o.StartTask([](std::vector<std::string>& inner) -> eng::Task {
      inner.push_back("inner");
      co_await eng::NextFrame();
      inner.push_back("inner again");
    }(out));
    co_await eng::NextFrame();
    out.push_back("outer");
    o.StopAllTasks();  // ends itself and the inner one
    out.push_back("after stop");
    co_await eng::NextFrame();
    out.push_back("never");
  }(owner, log));
  h.Step(3);
  // Both wait for the same frame; the outer one was registered first, so it
  // runs first and stops the inner one. A task that stops itself runs on to
  // its next wait and ends there.
  EXPECT_EQ(log, (std::vector<std::string>{"inner", "outer", "after stop"}));
  EXPECT_EQ(h.engine().tasks.Count(), 0u);
}

}  // namespace
