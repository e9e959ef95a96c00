#include <gtest/gtest.h>

#include <new>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "support/Harness.h"

using testing_support::Harness;

namespace {

struct Woken : eng::Component {
  static inline int awakes = 0;
  void Awake() override { ++awakes; }
};

TEST(Scenes, BackgroundLoadHoldsAtNinetyPercentUntilAllowed) {
  Harness h;
  h.Scene();
  h.engine().scenes.Register("Home", [](eng::Scene& s) {
    s.CreateNode("Root").AddComponent<Woken>();
    // Deferred steps leave work for after the builder returns, so progress can be seen below 0.9
    // first.
    for (int i = 0; i < 3; ++i) s.DeferBuildStep([i](eng::Scene& sc) { sc.CreateNode("Part" + std::to_string(i)); });
  });
  Woken::awakes = 0;
  auto op = h.engine().scenes.LoadSceneAsync("Home");
  ASSERT_NE(op, nullptr);
  // Must be cleared before the first step, or the load could finish and switch by itself.
  op->allowSceneActivation = false;
  std::vector<float> progress;
  for (int i = 0; i < 8; ++i) {
    h.Step();
    progress.push_back(op->progress);
    EXPECT_EQ(h.engine().scenes.Active()->Name(), "__test");
  }
  for (size_t i = 1; i < progress.size(); ++i) EXPECT_GE(progress[i], progress[i - 1]);
  EXPECT_LT(progress.front(), 0.9f);
  EXPECT_FLOAT_EQ(progress.back(), 0.9f);
  EXPECT_FALSE(op->isDone);
  EXPECT_EQ(Woken::awakes, 0);  // a scene being built does not run yet
  op->allowSceneActivation = true;
  h.Step();
  EXPECT_TRUE(op->isDone);
  EXPECT_FLOAT_EQ(op->progress, 1.0f);
  ASSERT_EQ(h.engine().scenes.Active()->Name(), "Home");
  EXPECT_EQ(Woken::awakes, 1);
  EXPECT_NE(h.Find("Part2"), nullptr);
}

TEST(Scenes, ABuiltBackgroundLoadReportsExactlyNinetyPercentWhateverItsStepCount) {
  // A loading screen waits for 0.9 itself: 0.9 * 3 / 3 in floats falls just short of it.
  for (int steps = 0; steps <= 9; ++steps) {
    Harness h;
    h.Scene();
    h.engine().scenes.Register("Home", [steps](eng::Scene& s) {
      for (int i = 0; i < steps; ++i) s.DeferBuildStep([](eng::Scene&) {});
    });
    auto op = h.engine().scenes.LoadSceneAsync("Home");
    ASSERT_NE(op, nullptr);
    op->allowSceneActivation = false;
    h.Step(steps + 2);
    EXPECT_EQ(op->progress, 0.9f) << steps << " steps";
  }
}

TEST(Scenes, OnlyTheFramesThatMaySwitchAreMarkedSo) {
  // A frame that may switch is read back by the platform for a screenshot
  // (a stall and a window of pixels): the middle steps of a load cannot.
  Harness h;
  h.Scene();
  h.engine().scenes.Register("Home", [](eng::Scene& s) {
    for (int i = 0; i < 3; ++i) s.DeferBuildStep([](eng::Scene&) {});
  });
  eng::SceneManager& scenes = h.engine().scenes;
  EXPECT_FALSE(scenes.MaySwitchAtEndOfFrame());
  auto op = scenes.LoadSceneAsync("Home");
  std::vector<bool> marked;
  while (!op->isDone && marked.size() < 10) {
    marked.push_back(scenes.MaySwitchAtEndOfFrame());
    h.Step();
  }
  // Built (it might have had no steps), two steps that cannot end it, the last.
  EXPECT_EQ(marked, (std::vector<bool>{true, false, false, true}));
  EXPECT_FALSE(scenes.MaySwitchAtEndOfFrame());
  scenes.LoadScene("Home");
  EXPECT_TRUE(scenes.MaySwitchAtEndOfFrame()) << "an immediate load";
}

TEST(Scenes, LoadSwitchesAtTheEndOfTheFrameAndUnknownNamesAreRefused) {
  Harness h;
  h.Scene();
  h.engine().scenes.Register("Gameplay", [](eng::Scene& s) { s.CreateNode("Map"); });
  EXPECT_TRUE(h.engine().scenes.LoadScene("Gameplay"));
  EXPECT_EQ(h.engine().scenes.Active()->Name(), "__test");
  h.Step();
  EXPECT_EQ(h.engine().scenes.Active()->Name(), "Gameplay");

  // Quiet mode does not stop LastError from recording the message, which the check below reads.
  eng::Log::SetQuiet(true);
  EXPECT_FALSE(h.engine().scenes.LoadScene("Nowhere"));
  EXPECT_NE(eng::Log::LastError().find("Nowhere"), std::string::npos);
  EXPECT_EQ(h.engine().scenes.LoadSceneAsync("Nowhere"), nullptr);
  eng::Log::SetQuiet(false);
  // A refused load must leave nothing queued that would switch scenes at the end of this frame.
  h.Step();
  EXPECT_EQ(h.engine().scenes.Active()->Name(), "Gameplay");
}

}  // namespace

// Who follows scenes (a bot in the persistent scene) tells them apart by id:
// a scene built in a freed scene's very storage has an id of its own.
TEST(Scenes, EachSceneHasItsOwnIdEvenAtAFreedScenesAddress) {
  testing_support::Harness h;
  alignas(eng::Scene) unsigned char storage[sizeof(eng::Scene)];
  auto* first = new (storage) eng::Scene("Gameplay");
  const uint64_t firstId = first->Id();
  first->~Scene();
  auto* second = new (storage) eng::Scene("Gameplay");
  EXPECT_EQ(static_cast<void*>(first), static_cast<void*>(second));
  EXPECT_NE(second->Id(), firstId);
  EXPECT_NE(second->Id(), h.engine().scenes.Persistent().Id());
  second->~Scene();
}
