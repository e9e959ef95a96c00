// Engine promises the match code leans on: how a repeating timer behaves after
// a long stall, when a next-frame wait begun inside an update resumes, the time
// a tween keeps when its delay runs out mid-frame, a tween of zero loops, the
// frame a newly enabled component starts on, and an activation walk that one
// of its own callbacks switches off.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/runtime/Engine.h"
#include "engine/tween/Tween.h"
#include "support/Harness.h"

using testing_support::Harness;
using Log = std::vector<std::string>;

namespace {

struct Plain : eng::Component {};

long Frame() { return eng::Engine::Current().time.frameCount; }
std::string At(const std::string& what, long frame) { return what + "@" + std::to_string(frame); }

}  // namespace

TEST(Guarantees, ARepeatingTimerAfterALongStallFiresOnceThenKeepsItsPeriod) {
  // A stall must not replay the missed calls: one call, then the period again
  // counted from that frame (the match clock ticks once, not ten times).
  Harness h;
  auto& owner = h.Scene().CreateNode("Owner").AddComponent<Plain>();
  std::vector<double> at;
  owner.Repeat("Tick", 0.1f, 0.1f, [&] { at.push_back(h.engine().time.time); });
  h.StepSeconds(1.0f);
  ASSERT_GE(at.size(), 9u);
  at.clear();
  h.clock().Advance(5.0);  // the process hung for five seconds
  h.Step();
  ASSERT_EQ(at.size(), 1u);
  const double stalledAt = h.engine().time.time;
  h.StepSeconds(0.35f);
  ASSERT_EQ(at.size(), 4u);  // 0.1, 0.2 and 0.3 s after the stall
  for (size_t i = 1; i < at.size(); ++i)
    EXPECT_NEAR(at[i] - stalledAt, 0.1 * static_cast<double>(i), h.frameDelta() + 1e-6) << "call " << i;
}

TEST(Guarantees, WaitsBegunInsideAnUpdateResumeInTheirOwnPhases) {
  // NextFrame from an Update resumes in the next frame's task phase, after that
  // frame's Update; EndOfFrame resumes at the end of the same frame.
  struct Starter : eng::Component {
    Log log;
    bool started = false;
    void Update() override {
      log.push_back(At("update", Frame()));
      if (started) return;
      started = true;
      StartTask([](Log& out) -> eng::Task {
        out.push_back(At("begin", Frame()));
        co_await eng::NextFrame();
        out.push_back(At("next", Frame()));
      }(log));
      StartTask([](Log& out) -> eng::Task {
        co_await eng::EndOfFrame();
        out.push_back(At("end", Frame()));
      }(log));
    }
    void LateUpdate() override { log.push_back(At("late", Frame())); }
  };
  Harness h;
  auto& s = h.Scene().CreateNode("S").AddComponent<Starter>();
  h.Step(3);
  ASSERT_GE(s.log.size(), 2u);
  const long f = std::stol(s.log[0].substr(s.log[0].find('@') + 1));
  EXPECT_EQ(s.log, (Log{At("update", f), At("begin", f), At("late", f), At("end", f), At("update", f + 1),
                        At("next", f + 1), At("late", f + 1), At("update", f + 2), At("late", f + 2)}));
}

TEST(Guarantees, ATweenKeepsTheTimeLeftOverFromItsDelay) {
  // Frames of 1/8 s; the delay of 0.3 s ends 0.075 s into the third frame,
  // and that remainder is played at once.
  Harness h({.frameDelta = 0.125f});
  h.Scene();
  float value = -1.0f;
  int done = 0;
  auto t = eng::Tweens::Float(0, 1, 1.0f, [&](float v) { value = v; })
               ->SetEase(eng::Ease::Linear)
               ->SetDelay(0.3f)
               ->OnComplete([&] { ++done; });
  h.Step(2);
  EXPECT_EQ(value, -1.0f);  // still waiting
  h.Step();
  EXPECT_NEAR(value, 0.075f, 1e-4f);
  h.Step(7);  // 1.25 s: 0.95 of the way
  EXPECT_NEAR(value, 0.95f, 1e-4f);
  EXPECT_EQ(done, 0);
  h.Step();  // 1.375 s: past delay plus length
  EXPECT_EQ(value, 1.0f);
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(t->IsActive());
}

TEST(Guarantees, ATweenWithZeroLoopsPlaysOnce) {
  // Zero loops means "once", like one loop; only -1 repeats for ever.
  for (int loops : {0, 1}) {
    Harness h({.frameDelta = 0.125f});
    h.Scene();
    float value = -1.0f;
    int done = 0;
    auto t = eng::Tweens::Float(0, 1, 0.5f, [&](float v) { value = v; })
                 ->SetEase(eng::Ease::Linear)
                 ->SetLoops(loops)
                 ->OnComplete([&] { ++done; });
    h.Step(4);
    EXPECT_EQ(value, 1.0f) << loops << " loops";
    EXPECT_EQ(done, 1) << loops << " loops";
    EXPECT_FALSE(t->IsActive()) << loops << " loops";
    h.Step(4);
    EXPECT_EQ(value, 1.0f) << loops << " loops: no second cycle";
    EXPECT_EQ(done, 1) << loops << " loops";
  }
}

namespace {

// Logs Start and Update with their frame.
struct Starts : eng::Component {
  Log* log = nullptr;
  void Start() override { log->push_back(At("start", Frame())); }
  void Update() override { log->push_back(At("update", Frame())); }
};

// Runs a callback once from the physics phase, where contacts arrive.
struct PhysicsHook : eng::SceneModule {
  explicit PhysicsHook(eng::Scene&) {}
  std::function<void()> once;
  void FixedStep(float) override {
    if (auto fn = std::move(once)) {
      once = nullptr;
      fn();
    }
  }
};

// Runs a callback once from its Update or its Start.
struct Switcher : eng::Component {
  std::function<void()> inUpdate, inStart;
  void Start() override {
    if (auto fn = std::move(inStart)) fn();
  }
  void Update() override {
    if (auto fn = std::move(inUpdate)) {
      inUpdate = nullptr;
      fn();
    }
  }
};

}  // namespace

TEST(Guarantees, ANewlyEnabledComponentStartsOnTheNextFrameWhateverEnabledIt) {
  struct Case {
    const char* by;
    std::function<void(Harness&, Switcher&, eng::Node& sleeper, long& enabledAt)> arrange;
  } cases[] = {
      {"a contact in the physics phase",
       [](Harness& h, Switcher&, eng::Node& sleeper, long& at) {
         h.engine().scenes.Active()->Module<PhysicsHook>().once = [&sleeper, &at] {
           sleeper.SetActive(true);
           at = Frame();
         };
       }},
      {"another component's Update",
       [](Harness&, Switcher& sw, eng::Node& sleeper, long& at) {
         sw.inUpdate = [&sleeper, &at] {
           sleeper.SetActive(true);
           at = Frame();
         };
       }},
      {"another component's Start",
       [](Harness&, Switcher& sw, eng::Node& sleeper, long& at) {
         sw.inStart = [&sleeper, &at] {
           sleeper.SetActive(true);
           at = Frame();
         };
       }},
  };
  for (const Case& c : cases) {
    Log log;
    Harness h;
    eng::Scene& s = h.Scene();
    eng::Node& sleeper = s.CreateNode("Sleeper", false);
    sleeper.AddComponent<Starts>().log = &log;
    auto& sw = s.CreateNode("Switch").AddComponent<Switcher>();
    long enabledAt = -1;
    c.arrange(h, sw, sleeper, enabledAt);
    for (int i = 0; i < 8 && (enabledAt < 0 || h.engine().time.frameCount < enabledAt + 2); ++i) h.Step();
    ASSERT_GT(enabledAt, 0) << c.by;
    EXPECT_EQ(log, (Log{At("start", enabledAt + 1), At("update", enabledAt + 1), At("update", enabledAt + 2)})) << c.by;
  }
}

namespace {

// Counts its enables and disables; may run a callback from OnEnable.
struct Counter : eng::Component {
  int enables = 0, disables = 0, starts = 0, updates = 0;
  std::function<void(Counter&)> onEnable;
  void OnEnable() override {
    ++enables;
    if (onEnable) onEnable(*this);
  }
  void OnDisable() override { ++disables; }
  void Start() override { ++starts; }
  void Update() override { ++updates; }
  // Enables and disables pair up, and it is live exactly while its node is.
  bool Balanced() const {
    return enables - disables == (IsActiveAndEnabled() ? 1 : 0) && IsActiveAndEnabled() == node().ActiveInHierarchy();
  }
};

}  // namespace

TEST(Guarantees, AnActivationWalkThatACallbackSwitchesOffStopsCleanly) {
  // Parent P with children A, B, C; A's OnEnable switches something off while
  // the walk that activates P is still going.
  struct Case {
    const char* what;
    int switchOff;  // -1: the parent; else the child index
    bool parentOn;
    std::vector<int> wantEnables;  // A, B, C, A's second
  } cases[] = {
      {"the parent", -1, false, {1, 0, 0, 0}},
      {"a later sibling", 2, true, {1, 1, 0, 1}},
      {"the node itself", 0, true, {1, 1, 1, 0}},
  };
  for (const Case& c : cases) {
    for (bool again : {false, true}) {  // the first activation, and a later one
      Harness h;
      eng::Node& parent = h.Scene().CreateNode("P", false);
      std::vector<Counter*> kids;
      for (const char* name : {"A", "B", "C"}) kids.push_back(&parent.CreateChild(name).AddComponent<Counter>());
      kids.push_back(&parent.Child(0)->AddComponent<Counter>());  // A's second component comes after the switch
      if (again) {
        parent.SetActive(true);
        h.Step(2);
        parent.SetActive(false);
      }
      eng::Node* off = c.switchOff < 0 ? &parent : parent.Child(static_cast<size_t>(c.switchOff));
      kids[0]->onEnable = [off](Counter& self) {
        self.onEnable = nullptr;
        off->SetActive(false);
      };
      std::vector<int> before;
      for (Counter* k : kids) before.push_back(k->enables);
      parent.SetActive(true);
      EXPECT_EQ(parent.ActiveInHierarchy(), c.parentOn) << c.what;
      h.Step(2);
      for (size_t i = 0; i < kids.size(); ++i) {
        const Counter& k = *kids[i];
        const std::string who = std::string(c.what) + (again ? " (again)" : "") + ", component " + std::to_string(i);
        EXPECT_EQ(k.enables - before[i], c.wantEnables[i]) << who;
        EXPECT_TRUE(k.Balanced()) << who << ": " << k.enables << " enables, " << k.disables << " disables";
        // Only what is still on runs: nothing starts or updates while switched off.
        const bool on = k.node().ActiveInHierarchy();
        if (!again) {
          EXPECT_EQ(k.starts, on ? 1 : 0) << who;
        }
        if (!on) {
          const int updates = k.updates;
          h.Step();
          EXPECT_EQ(k.updates, updates) << who;
        }
      }
    }
  }
}
