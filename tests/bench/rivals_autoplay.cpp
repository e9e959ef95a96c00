// The headless match simulation with the player, nine rivals and the
// monsters, the player driven by the autoplay bot: the work of one frame
// (mean and 99th percentile, every mode), and how much faster than real time
// a whole autoplayed match runs from the load of its scene to its end.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "content/Scenes.h"
#include "content/templates/GameArt.h"
#include "engine/core/Log.h"
#include "game/autoplay/Autoplay.h"
#include "support/Harness.h"

using testing_support::Harness;

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

Autoplay& StartMatch(Harness& h, int mode) {
  content::LoadMatch(h.engine().scenes, static_cast<MatchMode>(mode));
  h.Step();
  return h.engine().scenes.Active()->CreateNode("Bot").AddComponent<Autoplay>();
}

// Frames of running matches only: an ended match (time stopped under its
// panel) is replaced by a fresh one.
void FrameFigures(int mode, int frames) {
  Harness h(testing_support::HarnessOptions{1.0f / 60.0f, "", 11, 1920, 1080});
  content::RegisterScenes(h.engine().scenes);
  Autoplay* bot = &StartMatch(h, mode);
  h.Step(30);
  std::vector<double> ms;
  ms.reserve(static_cast<size_t>(frames));
  while (static_cast<int>(ms.size()) < frames) {
    if (bot->Ended()) {
      bot = &StartMatch(h, mode);
      h.Step(30);
    }
    const auto t0 = Clock::now();
    h.Step();
    ms.push_back(Ms(t0, Clock::now()));
  }
  double sum = 0.0;
  for (double v : ms) sum += v;
  std::sort(ms.begin(), ms.end());
  const double p99 = ms[static_cast<size_t>(0.99 * static_cast<double>(ms.size() - 1))];
  std::printf("  mode %d: mean %.3f ms, p99 %.3f ms, max %.3f ms over %d frames\n", mode, sum / ms.size(), p99,
              ms.back(), frames);
}

// A match's real time is the time a player spends in it: the countdown and
// the play, one frame every 1/60 s from the scene's load to the end.
struct MatchRun {
  double simulated = 0.0, wall = 0.0, loadWall = 0.0;
};

MatchRun MatchSpeed(int mode, uint64_t seed) {
  Harness h(testing_support::HarnessOptions{1.0f / 60.0f, "", seed, 1920, 1080});
  content::RegisterScenes(h.engine().scenes);
  const auto t0 = Clock::now();
  Autoplay& bot = StartMatch(h, mode);
  const auto loaded = Clock::now();
  int frames = 1;
  double slowFrames = 0.0;  // frames over 2 ms: the scene's staged build, mostly
  while (!bot.Ended() && frames < 60 * 200) {
    const auto f0 = Clock::now();
    h.Step();
    if (const double ms = Ms(f0, Clock::now()); ms > 2.0) slowFrames += ms;
    ++frames;
  }
  const auto t1 = Clock::now();
  const Autoplay::Outcome o = bot.Current();
  MatchRun r{frames / 60.0, Ms(t0, t1) / 1000.0, (Ms(t0, loaded) + slowFrames) / 1000.0};
  std::printf(
      "  mode %d seed %llu: %s after %.1f s on the clock, %.1f s from load to end, run in %.3f s (%.3f s of "
      "it in frames over 2 ms): %.0fx real time\n",
      mode, static_cast<unsigned long long>(seed), Autoplay::Name(o.ending), static_cast<double>(o.matchSeconds),
      r.simulated, r.wall, r.loadWall, r.simulated / r.wall);
  return r;
}

void MatchSpeeds(int mode) {
  double simulated = 0.0, wall = 0.0, slowest = 1e9;
  for (uint64_t seed = 1; seed <= 5; ++seed) {
    const MatchRun r = MatchSpeed(mode, seed);
    simulated += r.simulated;
    wall += r.wall;
    slowest = std::min(slowest, r.simulated / r.wall);
  }
  std::printf("  mode %d, five seeds: %.0fx real time overall, slowest match %.0fx\n", mode, simulated / wall, slowest);
}

void BM_AutoplayedFrame(benchmark::State& state) {
  Harness h;
  content::RegisterScenes(h.engine().scenes);
  const int mode = static_cast<int>(state.range(0));
  Autoplay* bot = &StartMatch(h, mode);
  h.Step(30);
  for (auto _ : state) {
    if (bot->Ended()) {
      state.PauseTiming();
      bot = &StartMatch(h, mode);
      h.Step(30);
      state.ResumeTiming();
    }
    h.Step();
  }
  state.SetLabel("headless frame, 10 characters and the monsters; goal mean < 0.3 ms");
}
BENCHMARK(BM_AutoplayedFrame)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  eng::Log::SetQuiet(true);
  content::gameart::ShopTable();  // the art is painted once per process, before anything is timed
  content::gameart::EggTextures();
  std::printf("Headless autoplayed frame (goal: mean <= 0.3 ms, p99 <= 1 ms):\n");
  for (int mode = 0; mode <= 4; ++mode) FrameFigures(mode, 6000);
  std::printf("Whole autoplayed matches, load to end (goal: >= 100x real time):\n");
  for (int mode = 0; mode <= 4; ++mode) MatchSpeeds(mode);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
