// Match scene costs: building the "Gameplay" scene for each mode (the map's
// navmesh included the first time it is baked in the process), and the whole
// per-frame update of a mode-0 match with the player steered by a held stick.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>

#include "content/Scenes.h"
#include "content/templates/GameArt.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMesh.h"
#include "support/Harness.h"

using testing_support::Harness;

namespace {

double LoadMatchMs(Harness& h, int mode) {
  const auto t0 = std::chrono::steady_clock::now();
  content::LoadMatch(h.engine().scenes, static_cast<MatchMode>(mode));
  h.Step(2);  // the switch builds the scene; the next frame starts it (set-up)
  const auto t1 = std::chrono::steady_clock::now();
  return std::chrono::duration<double, std::milli>(t1 - t0).count();
}

void PrintSceneBuildTimes() {
  eng::Log::SetQuiet(true);
  Harness h;
  content::RegisterScenes(h.engine().scenes);
  // The game's art is painted once per process (the home screen needs it
  // first); it is timed on its own so the figures below show the scene alone.
  const auto a0 = std::chrono::steady_clock::now();
  content::gameart::ShopTable();
  content::gameart::EggTextures();
  const auto a1 = std::chrono::steady_clock::now();
  std::printf("art painted once per process: %.1f ms\n", std::chrono::duration<double, std::milli>(a1 - a0).count());
  std::printf("Gameplay scene build (load + set-up), milliseconds:\n");
  for (int mode = 0; mode <= 4; ++mode) {
    const double first = LoadMatchMs(h, mode);
    const double again = LoadMatchMs(h, mode);
    std::printf("  mode %d: first %.1f ms (navmesh baked if new), again %.1f ms\n", mode, first, again);
  }
  std::printf("  goal: under 150 ms\n");
}

// Every objective of the mode is live on the map (eggs, batteries, stations,
// coins with their triggers and spins), the runner circling among them.
void BM_MatchFrame(benchmark::State& state) {
  eng::Log::SetQuiet(true);
  Harness h;
  content::RegisterScenes(h.engine().scenes);
  const int mode = static_cast<int>(state.range(0));
  LoadMatchMs(h, mode);
  h.Step(30);
  // A thumb on the left half circling around the stick's base.
  h.TouchDown(1, 400, 300);
  h.Step(2);
  float angle = 0.0f;
  for (auto _ : state) {
    angle += 0.05f;
    h.TouchMove(1, 400 + 120 * std::cos(angle), 300 + 120 * std::sin(angle));
    h.Step(1);
  }
  state.SetLabel("whole frame, headless, mode " + std::to_string(mode) + "; goal < 0.5 ms");
}
BENCHMARK(BM_MatchFrame)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  PrintSceneBuildTimes();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
