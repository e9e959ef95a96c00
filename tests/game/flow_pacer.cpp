// The frame pacer on a simulated clock whose frames take a quarter of a slot,
// as on a fast machine: each frame must still last 1/60 s.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "content/scenes/LoadingScene.h"
#include "engine/runtime/Engine.h"
#include "game/shell/FrameRateManager.h"

namespace {

constexpr double kSlot = 1.0 / 60.0;
constexpr double kWork = 1.0 / 240.0;  // a frame's own work

struct Paced {
  explicit Paced(int pacers = 1) {
    eng::EngineConfig config;
    config.simulatedFrameDelta = kWork;
    engine = std::make_unique<eng::Engine>(std::move(config));
    engine->scenes.Register("S", [pacers](eng::Scene& s) {
      for (int i = 0; i < pacers; ++i) content::BuildFrameRateManager(s);
    });
    engine->scenes.LoadScene("S");
    Run(10);  // the switch and a few frames to settle
  }
  // Runs n frames; returns each frame's interval (the engine's unscaled delta).
  std::vector<double> Run(int n, const std::function<void(int)>& during = {}) {
    std::vector<double> intervals;
    for (int i = 0; i < n; ++i) {
      if (during) during(i);
      engine->RunFrame();
      intervals.push_back(engine->time.unscaledDeltaTime);
    }
    return intervals;
  }
  double Now() { return engine->clock().Now(); }
  // Moves the clock on as a stalled frame would.
  void Stall(double seconds) { static_cast<eng::VirtualClock&>(engine->clock()).Advance(seconds); }
  std::unique_ptr<eng::Engine> engine;
};

bool IsSlot(double interval) { return std::abs(interval - kSlot) < 1e-4; }

}  // namespace

TEST(FramePacer, HoldsSixtyFramesASecondOnAFastMachine) {
  Paced p;
  EXPECT_EQ(p.engine->targetFrameRate, 9999);  // the engine's own cap no longer limits
  for (double interval : p.Run(120)) EXPECT_TRUE(IsSlot(interval)) << interval;
}

TEST(FramePacer, ASecondPacerDestroysItselfAndTheRateStaysAtSixty) {
  Paced p(2);
  ASSERT_NE(FrameRateManager::ins, nullptr);
  int live = 0;
  for (eng::Component* c : p.engine->scenes.Persistent().AllComponents())
    live += dynamic_cast<FrameRateManager*>(c) != nullptr;
  for (eng::Component* c : p.engine->scenes.Active()->AllComponents())
    live += dynamic_cast<FrameRateManager*>(c) != nullptr;
  EXPECT_EQ(live, 1);
  for (double interval : p.Run(30)) EXPECT_TRUE(IsSlot(interval)) << interval;
}

TEST(FramePacer, AnOverrunOfAFrameOrSoIsMadeUpOnTheSameCadence) {
  Paced p;
  const double gridStart = p.Now();
  // The second frame takes 30 ms: the next frames run short until the schedule is met again.
  const std::vector<double> intervals = p.Run(4, [&p](int i) {
    if (i == 1) p.Stall(0.03);
  });
  EXPECT_LT(intervals[2], kSlot);
  EXPECT_NEAR(p.Now() - gridStart, 4 * kSlot, 1e-9);  // back on the grid it started on
}

TEST(FramePacer, AfterALongStallOrAResumeFramesArePacedAtOnce) {
  struct Case {
    const char* what;
    std::function<void(Paced&)> away;
  };
  const Case cases[] = {
      {"a five-second stall", [](Paced& p) { p.Stall(5.0); }},
      {"back from the background after 40 ms",
       [](Paced& p) {
         p.engine->SendApplicationPause(true);
         p.Stall(0.04);
         p.engine->SendApplicationPause(false);
       }},
  };
  for (const Case& c : cases) {
    Paced p;
    p.Run(1, [&](int) { c.away(p); });
    // Without starting the schedule afresh these frames would run unpaced, at
    // 4 ms each, until the lost time was made up. The first two intervals
    // still close the frame that stood still.
    const double back = p.Now();
    const std::vector<double> intervals = p.Run(10);
    for (size_t i = 2; i < intervals.size(); ++i) EXPECT_TRUE(IsSlot(intervals[i])) << c.what << ": " << intervals[i];
    EXPECT_NEAR(p.Now() - back, 10 * kSlot, kSlot) << c.what;
  }
}
