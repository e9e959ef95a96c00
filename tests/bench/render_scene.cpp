// Frame time of the renderer on a match-sized scene at 1280 x 720 with the
// software GL driver (SDL_VIDEODRIVER=offscreen, LP_NUM_THREADS=4 unless set):
// 400 boxes of one mesh and material, 200 composite props of four kinds with
// blob shadows, a ground, a light and fog. Prints the median and 95th
// percentile frame times, the draw calls and the triangles of a frame.
// Goals: at most 20 draw calls, 95th percentile at most 16.7 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/core/Node.h"
#include "engine/platform/Platform.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ProceduralTextures.h"
#include "engine/render/RenderWorld.h"
#include "engine/runtime/Engine.h"

namespace {

using namespace eng;

// Each prop's parts are built into one mesh with their own colours, so a prop needs one renderer
// and all four kinds can share one plain material.
std::vector<MeshPtr> PropKinds() {
  return {
      MeshBuilder()
          .AddCylinder({0, 0.5f, 0}, 0.15f, 1.0f, {0.5f, 0.33f, 0.2f, 1})
          .AddCone({0, 1.4f, 0}, 0.7f, 1.2f, {0.2f, 0.7f, 0.3f, 1})
          .AddCone({0, 2.1f, 0}, 0.5f, 0.9f, {0.3f, 0.8f, 0.4f, 1})
          .Build("Tree"),
      MeshBuilder()
          .AddBox({0, 0.6f, 0}, {1.6f, 1.2f, 1.4f}, {0.95f, 0.85f, 0.65f, 1})
          .AddBox({-0.4f, 1.45f, 0}, {1.0f, 0.1f, 1.6f}, {0.85f, 0.3f, 0.25f, 1}, {0, 0, 35})
          .AddBox({0.4f, 1.45f, 0}, {1.0f, 0.1f, 1.6f}, {0.85f, 0.3f, 0.25f, 1}, {0, 0, -35})
          .Build("House"),
      MeshBuilder()
          .AddSphere({0, 0.4f, 0}, 0.45f, {0.6f, 0.6f, 0.65f, 1}, 8)
          .AddSphere({0.4f, 0.25f, 0.2f}, 0.3f, {0.55f, 0.55f, 0.6f, 1}, 8)
          .Build("Rock"),
      MeshBuilder()
          .AddCylinder({0, 0.3f, 0}, 0.3f, 0.6f, {0.7f, 0.45f, 0.2f, 1}, 12)
          .AddCylinder({0, 0.62f, 0}, 0.32f, 0.05f, {0.4f, 0.25f, 0.1f, 1}, 12)
          .Build("Barrel"),
  };
}

void BuildScene(Scene& scene) {
  RenderWorld& world = scene.Module<RenderWorld>();
  // The fog has the same colour as the camera's background below, so distant objects fade into the
  // backdrop; change both together.
  world.fog = {true, {0.6f, 0.8f, 0.95f, 1}, 40.0f, 140.0f};

  Node& camNode = scene.CreateNode("Camera");
  camNode.SetPosition({0, 18, -32});
  camNode.SetEulerAngles({28, 0, 0});
  Camera& cam = camNode.AddComponent<Camera>();
  cam.backgroundColor = {0.6f, 0.8f, 0.95f, 1};
  cam.farClip = 200.0f;
  scene.CreateNode("Sun").AddComponent<Light>().node().SetEulerAngles({50, -30, 0});

  auto grass = std::make_shared<Material>("Grass");
  grass->mainTexture = MakeCheckerTexture(64, 2, {0.45f, 0.75f, 0.35f, 1}, {0.4f, 0.7f, 0.3f, 1});
  grass->mainTextureScale = {20, 20};
  scene.CreateNode("Ground").AddComponent<MeshRenderer>(CreatePlaneMesh({120, 120}, 8), grass);

  MeshPtr box = CreateBoxMesh();
  auto crate = std::make_shared<Material>("Crate");
  crate->mainTexture = MakeNoiseTexture(64, 8, {0.75f, 0.6f, 0.4f, 1}, {0.95f, 0.8f, 0.55f, 1});
  for (int i = 0; i < 400; ++i) {
    Node& n = scene.CreateNode("Box");
    // Integer division lays the boxes out as 20 columns, 10 rows and 2 layers. Box 0 is at (-19,
    // 0.5, -4); box 399 is in column 19, row 9, layer 1, at (19, 1.5, 14).
    n.SetPosition({(i % 20) * 2.0f - 19.0f, 0.5f + (i / 200), (i / 20 % 10) * 2.0f - 4.0f});
    auto& r = n.AddComponent<MeshRenderer>(box, crate);
    // Colour-only variations keep the boxes in one instanced call.
    if (i % 3 == 0) r.material().color = {1.0f, 0.8f, 0.8f, 1};
  }
  const std::vector<MeshPtr> kinds = PropKinds();
  auto propMat = std::make_shared<Material>("Prop");
  for (int i = 0; i < 200; ++i) {
    Node& n = scene.CreateNode("Prop");
    // 25 columns by 8 rows, from (-36, 20) to (36, 41) in x and z, behind the boxes and within the
    // 120-wide ground. The kind cycles with i % 4, which gives 50 props of each.
    n.SetPosition({(i % 25) * 3.0f - 36.0f, 0, 20.0f + (i / 25) * 3.0f});
    n.SetEulerAngles({0, i * 37.0f, 0});
    n.AddComponent<MeshRenderer>(kinds[i % kinds.size()], propMat);
    n.AddComponent<BlobShadow>().radius = 1.0f;
  }
}

// Owns the engine and drives it frame by frame. If no platform can be made, the constructor leaves
// early with ok false and both pointers null, so Frame may be called only after checking ok.
struct Rig {
  VirtualClock* clock = nullptr;
  std::unique_ptr<Engine> engine;
  bool ok = false;
  Rig() {
    // These must be set before the platform is created, since the video driver is chosen then. The
    // last argument 0 keeps values already in the environment, so a caller can override them.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("LP_NUM_THREADS", "4", 0);
    auto platform = CreateDesktopPlatform({1280, 720, false});
    if (!platform) return;
    auto c = std::make_unique<VirtualClock>();
    // The raw pointer is taken before ownership moves into the config and on to the engine; it is
    // valid only as long as the engine lives.
    clock = c.get();
    EngineConfig config;
    config.clock = std::move(c);
    config.platform = std::move(platform);
    engine = std::make_unique<Engine>(std::move(config));
    engine->scenes.Register("Bench", BuildScene);
    engine->scenes.LoadScene("Bench");
    for (int i = 0; i < 5; ++i) Frame();  // switch, uploads, warm caches
    ok = true;
  }
  // Scene time advances by exactly 1/60 s a call however long the drawing takes, so every run
  // plays the same frames; real time is measured by the caller.
  void Frame() {
    clock->Advance(1.0 / 60.0);
    engine->RunFrame();
  }
};

void BM_RenderScene(benchmark::State& state) {
  Rig rig;
  if (!rig.ok) {
    state.SkipWithError("no offscreen GL ES 3 window");
    return;
  }
  // Each frame is timed separately because the benchmark's own figure is an average and cannot
  // give percentiles.
  std::vector<double> ms;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    rig.Frame();
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
  }
  // The picks below index by rank and so need sorted times. With 300 samples the median is index
  // 150 and the 95th percentile is index 300 * 95 / 100 = 285, the 286th fastest frame.
  std::sort(ms.begin(), ms.end());
  // Read after the loop, so the draw calls and triangles are those the render world holds after
  // the last frame, not averages.
  const RenderWorld* world = rig.engine->scenes.Active()->FindModule<RenderWorld>();
  state.counters["median_ms"] = ms[ms.size() / 2];
  state.counters["p95_ms"] = ms[std::min(ms.size() - 1, ms.size() * 95 / 100)];
  state.counters["draw_calls"] = world->stats.drawCalls;
  state.counters["triangles"] = static_cast<double>(world->stats.triangles);
  std::printf("render_scene 1280x720 LP_NUM_THREADS=%s: median %.2f ms, p95 %.2f ms, %d draw calls, %lld triangles\n",
              std::getenv("LP_NUM_THREADS"), ms[ms.size() / 2], ms[std::min(ms.size() - 1, ms.size() * 95 / 100)],
              world->stats.drawCalls, static_cast<long long>(world->stats.triangles));
}
// The fixed count guarantees samples for the percentile picks and spares the trial runs that would
// otherwise look for an iteration count, each with a new rig and its own printed line.
BENCHMARK(BM_RenderScene)->Iterations(300)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
