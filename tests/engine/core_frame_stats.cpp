// Frame figures and the engine loop on simulated time.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/FrameStats.h"
#include "engine/runtime/Engine.h"

namespace {

// Builds one frame's figures. A negative interval means there was no earlier frame to measure
// from, and the default of -1 state changes means they were not counted.
eng::FrameSample Sample(double work, double interval, int draws = 0, int64_t tris = 0, int states = -1) {
  eng::FrameSample s;
  s.workMs = work;
  s.intervalMs = interval;
  s.drawCalls = draws;
  s.triangles = tris;
  s.stateChanges = states;
  return s;
}

}  // namespace

// The work times are 1 to 100 with the largest added first, so the percentiles must come from
// sorted values and the nearest rank equals the value itself. The intervals are the 99 values 11
// to 109: the median has rank 50 (49.5 rounded up), which is 10 + 50 = 60.
TEST(FrameStats, PercentilesByNearestRankAndTheFirstFrameHasNoInterval) {
  eng::FrameStats stats;
  stats.Add(Sample(100.0, -1.0, 4, 40));  // the first frame: no interval
  for (int i = 1; i <= 99; ++i) stats.Add(Sample(i, 10.0 + i, 10, 1000));
  const eng::FrameSummary s = stats.Summarize();
  EXPECT_EQ(s.frames, 100);
  EXPECT_EQ(s.workMs.count, 100);
  EXPECT_DOUBLE_EQ(s.workMs.p50, 50.0);
  EXPECT_DOUBLE_EQ(s.workMs.p95, 95.0);
  EXPECT_DOUBLE_EQ(s.workMs.p99, 99.0);
  EXPECT_DOUBLE_EQ(s.workMs.max, 100.0);
  // The times 1 to 99 average 50, so with the first frame the mean is 5050 / 100 = 50.5.
  EXPECT_DOUBLE_EQ(s.workMs.mean, (100.0 + 99 * 50.0) / 100.0);
  EXPECT_EQ(s.intervalMs.count, 99);
  EXPECT_DOUBLE_EQ(s.intervalMs.p50, 60.0);
  EXPECT_DOUBLE_EQ(s.intervalMs.max, 109.0);
  EXPECT_EQ(s.drawCallsMax, 10);
  EXPECT_DOUBLE_EQ(s.drawCallsMean, (4 + 99 * 10) / 100.0);
  EXPECT_EQ(s.trianglesMax, 1000);
  EXPECT_FALSE(s.stateChangesCounted);

  // The recent window only (what the live overlay shows).
  const eng::FrameSummary last = stats.Summarize(10);
  // The last ten frames worked 90 to 99 ms; half of ten is rank 5, which is 94.
  EXPECT_EQ(last.frames, 10);
  EXPECT_DOUBLE_EQ(last.workMs.max, 99.0);
  EXPECT_DOUBLE_EQ(last.workMs.p50, 94.0);
}

TEST(FrameStats, JsonHoldsEveryFigureAndNullsWhatWasNotMeasured) {
  eng::FrameStats stats;
  EXPECT_DOUBLE_EQ(stats.Summarize().workMs.p95, 0.0);  // no frames: zeros, no fault
  stats.Add(Sample(2.0, -1.0, 3, 30, 7));
  stats.Add(Sample(4.0, 16.0, 5, 50, 9));
  const auto j = nlohmann::json::parse(eng::FrameStats::ToJson(stats.Summarize()));
  EXPECT_EQ(j["frames"], 2);
  for (const char* f : {"workMs", "intervalMs"})
    for (const char* k : {"mean", "p50", "p95", "p99", "max"}) EXPECT_TRUE(j[f][k].is_number()) << f << " " << k;
  EXPECT_DOUBLE_EQ(j["workMs"]["mean"].get<double>(), 3.0);
  EXPECT_EQ(j["drawCalls"]["max"], 5);
  EXPECT_EQ(j["triangles"]["max"], 50);
  EXPECT_EQ(j["stateChanges"]["max"], 9);
  EXPECT_GT(j["peakRssMb"].get<double>(), 1.0);
  // Stays null until a drawn frame has been marked.
  EXPECT_TRUE(j["firstDrawnFrameMs"].is_null());
  // The first mark, without a scene, sets only the drawn figure; the second sets the scene's,
  // which therefore cannot be earlier.
  stats.MarkDrawn(false);
  stats.MarkDrawn(true);
  const eng::FrameSummary s = stats.Summarize();
  EXPECT_GE(s.firstDrawnFrameMs, 0.0);
  EXPECT_GE(s.firstSceneFrameMs, s.firstDrawnFrameMs);
  EXPECT_FALSE(stats.WriteJson("/nonexistent-folder/stats.json"));
}

// Simulated time: every frame is exactly one step on every clock the game
// reads, the pacer sleeps in simulated time, and a slower cap stretches frames.
TEST(SimulatedTime, FramesAreExactStepsAndThePacerSleepsInSimulatedTime) {
  // A cap of -1 means no pacing, 60 matches the simulated step, and 30 makes the pacer stretch
  // each later frame to two steps.
  struct Case {
    int cap;
    double frame;
  } cases[] = {{-1, 1.0 / 60.0}, {60, 1.0 / 60.0}, {30, 1.0 / 30.0}};
  for (const Case& c : cases) {
    eng::EngineConfig config;
    config.simulatedFrameDelta = 1.0 / 60.0;
    eng::Engine engine(std::move(config));
    ASSERT_TRUE(engine.Simulated());
    engine.targetFrameRate = c.cap;
    for (int i = 0; i < 120; ++i) {
      engine.RunFrame();
      // The first frame is one step from start-up; later ones one pacer slot.
      const double expected = i == 0 ? 1.0 / 60.0 : c.frame;
      ASSERT_FLOAT_EQ(engine.time.unscaledDeltaTime, static_cast<float>(expected)) << c.cap << " frame " << i;
    }
    // One start-up step and 119 paced frames: at a cap of 30 that is 3.967 + 0.017, about 3.983 s.
    EXPECT_NEAR(engine.time.time, 119 * c.frame + 1.0 / 60.0, 1e-4) << c.cap;
    EXPECT_NEAR(engine.time.unscaledTime, 119 * c.frame + 1.0 / 60.0, 1e-9) << c.cap;
    // With a cap, the pacer has already slept to the next slot when RunFrame returns, so the
    // real-time clock stands one frame ahead of the time the last frame saw.
    EXPECT_NEAR(engine.time.RealtimeSinceStartup(), engine.time.unscaledTime + (c.cap > 0 ? c.frame : 0.0), 1e-9)
        << c.cap;
    EXPECT_EQ(engine.frameStats.Frames(), 120);
  }
}
