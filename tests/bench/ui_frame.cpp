// Per-frame cost of the UI: the widget gallery plus a match-HUD-sized panel of
// 200 labelled buttons, routed with two touches held and drawn into a draw
// list (the renderer's share of the UI work, without GL).
#include <benchmark/benchmark.h>

#include "content/gallery/Gallery.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiModule.h"
#include "support/Harness.h"

namespace {

struct UiWorld {
  testing_support::Harness h;
  explicit UiWorld(int buttons) {
    eng::Scene& s = h.Scene();
    content::BuildGalleryUi(s);
    eng::Node& panel = s.CreateNode("Panel");
    panel.AddComponent<eng::Canvas>().sortOrder = 1;
    for (int i = 0; i < buttons; ++i) {
      eng::Node& b = panel.CreateChild("B" + std::to_string(i));
      b.AddComponent<eng::RectTransform>().Set({0, 0}, {0, 0}, {0, 0},
                                               {40.0f + (i % 20) * 90.0f, 40.0f + (i / 20) * 50.0f}, {80, 40});
      b.AddComponent<eng::Image>();
      b.AddComponent<eng::Button>();
      eng::Node& label = b.CreateChild("Label");
      label.AddComponent<eng::RectTransform>().Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
      label.AddComponent<eng::Text>().SetText("#" + std::to_string(i));
    }
    h.TouchDown(0, 300, 300);
    h.TouchDown(1, 1500, 700);
    h.Step(3);
  }
};

void BM_UiRouteFrame(benchmark::State& state) {
  UiWorld w(static_cast<int>(state.range(0)));
  float x = 300;
  for (auto _ : state) {
    x = x > 900 ? 300 : x + 3;
    w.h.TouchMove(0, x, 300);  // a moving thumb: hit tests every frame
    w.h.Step();
  }
}
BENCHMARK(BM_UiRouteFrame)->Arg(0)->Arg(200)->Unit(benchmark::kMicrosecond);

void BM_UiDrawList(benchmark::State& state) {
  UiWorld w(static_cast<int>(state.range(0)));
  auto* ui = w.h.Scene().FindModule<eng::UiModule>();
  eng::UiDrawList list;
  for (auto _ : state) {
    list.Clear();
    ui->BuildDrawList(list, 1920, 1080);
    benchmark::DoNotOptimize(list.vertices.data());
  }
  state.counters["vertices"] = static_cast<double>(list.vertices.size());
}
BENCHMARK(BM_UiDrawList)->Arg(0)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
