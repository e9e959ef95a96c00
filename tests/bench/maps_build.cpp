// Time to build each match map in a running scene (nodes, meshes, textures,
// colliders registered) and bake its navmesh, as a match load pays it. The
// goal is well under 150 ms per map in a release build. The "First" runs
// come first and once: they include painting the shared art the process
// keeps afterwards, which only the first match of a session pays.
#include <benchmark/benchmark.h>

#include "content/GameLayers.h"
#include "content/maps/Maps.h"
#include "engine/nav/NavMesh.h"
#include "support/Harness.h"

namespace {

void BuildAndBake(benchmark::State& state, const eng::Template& map, const char* key) {
  testing_support::Harness h;
  content::SetUpLayers();
  eng::Scene& scene = h.Scene();
  size_t polygons = 0, nodes = 0;
  for (auto _ : state) {
    // A fresh bake every time: the process cache would otherwise hide it.
    eng::NavMesh::ForgetCached(key);
    eng::Node& root = scene.Instantiate(map, nullptr, key);
    auto nav = content::maps::NavMeshOf(root, key);
    polygons = nav ? static_cast<size_t>(nav->PolygonCount()) : 0;
    state.PauseTiming();
    nodes = scene.NodeCount();
    root.Destroy();
    h.Step();
    state.ResumeTiming();
  }
  state.counters["nodes"] = static_cast<double>(nodes);
  state.counters["polygons"] = static_cast<double>(polygons);
}

void BM_BigMap1(benchmark::State& s) { BuildAndBake(s, content::maps::BuildBigMap1, "BigMap1"); }
void BM_BigMap2(benchmark::State& s) { BuildAndBake(s, content::maps::BuildBigMap2, "BigMap2"); }
void BM_BigMap6(benchmark::State& s) { BuildAndBake(s, content::maps::BuildBigMap6, "BigMap6"); }
BENCHMARK(BM_BigMap1)->Name("BM_BigMap1/First")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BigMap2)->Name("BM_BigMap2/First")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BigMap6)->Name("BM_BigMap6/First")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BigMap1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BigMap2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BigMap6)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
