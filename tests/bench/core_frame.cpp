// Per-frame cost of the engine core under a match-sized load: 10,000 active
// nodes with one updating component each, 1,000 pending timers and 1,000
// running tweens, on a virtual clock (no sleeping, no rendering).
#include <benchmark/benchmark.h>

#include "engine/tween/Tween.h"
#include "support/Harness.h"

namespace {

// Does what a typical per-frame behaviour does: reads the frame time and
// writes its node's transform.
struct Bob : eng::Component {
  float phase = 0.0f;
  void Update() override {
    phase += E().time.deltaTime;
    if (phase > 1.0f) phase -= 1.0f;
    node().SetLocalPosition({node().LocalPosition().x, phase, 0.0f});
  }
};

struct World {
  testing_support::Harness h;
  World(int nodes, int timers, int tweens) {
    eng::Scene& s = h.Scene();
    eng::Node& root = s.CreateNode("Map");
    for (int i = 0; i < nodes; ++i) {
      eng::Node& n = root.CreateChild("N" + std::to_string(i));
      n.SetLocalPosition({static_cast<float>(i), 0, 0});
      auto& b = n.AddComponent<Bob>();
      if (i < timers) b.Once("Later", 1e6f + static_cast<float>(i), [] {});
      if (i < tweens)
        eng::Tweens::LocalMoveZ(n, 5.0f, 1.0f + 0.001f * i)
            ->SetLoops(-1, eng::LoopType::Yoyo)
            ->SetEase(eng::Ease::InOutSine);
    }
    h.Step(2);  // every Start has run
  }
};

void BM_CoreFrame(benchmark::State& state) {
  World w(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), static_cast<int>(state.range(2)));
  for (auto _ : state) w.h.Step();
  state.counters["nodes"] = static_cast<double>(state.range(0));
  state.counters["tweens"] = static_cast<double>(w.h.engine().tweens().Count());
  state.counters["timers"] = static_cast<double>(w.h.engine().timers.Count());
}
BENCHMARK(BM_CoreFrame)->Args({10000, 1000, 1000})->Unit(benchmark::kMicrosecond);
// Each part on its own, to see where the time goes.
BENCHMARK(BM_CoreFrame)->Args({10000, 0, 0})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CoreFrame)->Args({1000, 1000, 0})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CoreFrame)->Args({1000, 0, 1000})->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
