// Resident memory and leftovers over many replays of the real match scene,
// each ended through one of the result panels' answers (declined time-out,
// the defeat's diamond, the victory's no thanks and its claim). Run it in a
// Release build: the figures should level off after the first replays.
//
//   ./build/bench/tests/bench/bench_results_replay [replays, default 20]
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include "content/Scenes.h"
#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "support/Harness.h"
#include "support/ReplayLoop.h"

namespace {

void PrintReplays(int replays) {
  eng::Log::SetQuiet(true);
  for (MatchMode mode : {MatchMode::Eggs, MatchMode::Race}) {
    testing_support::TempDir dir;
    eng::EngineConfig config;
    config.dataDir = HUVARI_DATA_DIR;
    config.userDir = dir.path();
    config.seeded = true;
    config.seed = 7;
    config.simulatedFrameDelta = 1.0 / 60.0;
    eng::Engine engine(std::move(config));
    content::RegisterScenes(engine.scenes);
    testing_support::ReplayLoop loop(engine, mode, 7);
    std::printf("mode %d, first match: %s\n", IndexOf(mode), loop.Figures().Text().c_str());
    for (int i = 0; i < replays; ++i) {
      testing_support::ReplayFigures f;
      if (!loop.Next(i, f)) {
        std::printf("  replay %d failed: %s\n", i + 1, loop.Failure().c_str());
        break;
      }
      std::printf("  replay %2d after %-28s %s\n", i + 1, (f.answer + ":").c_str(), f.Text().c_str());
    }
  }
}

// One replay: the answer, the advert, the new scene's build and its set-up.
void BM_Replay(benchmark::State& state) {
  eng::Log::SetQuiet(true);
  testing_support::TempDir dir;
  eng::EngineConfig config;
  config.dataDir = HUVARI_DATA_DIR;
  config.userDir = dir.path();
  config.simulatedFrameDelta = 1.0 / 60.0;
  eng::Engine engine(std::move(config));
  content::RegisterScenes(engine.scenes);
  testing_support::ReplayLoop loop(engine, MatchMode::Batteries, 11);
  int i = 0;
  for (auto _ : state) {
    testing_support::ReplayFigures f;
    if (!loop.Next(i++, f)) {
      state.SkipWithError(loop.Failure().c_str());
      break;
    }
  }
  state.SetLabel("about 8 s of simulated frames each, headless");
}
BENCHMARK(BM_Replay)->Iterations(8)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  int replays = 20;
  if (argc > 1 && argv[1][0] != '-') replays = std::atoi(argv[1]);
  PrintReplays(replays > 0 ? replays : 20);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
