/*
 * Shows frame figures in a panel that F3 turns on and off. BeforeDraw handles the key first,
 * calling Build when there is no panel to show, then refills the text from the engine's frame
 * statistics at a limited rate. The node handle guards the plain text pointer, which is used only
 * after the handle has been checked.
 */
#include "engine/platform/StatsOverlay.h"

#include <chrono>
#include <cstdio>

#include "engine/core/Node.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace eng {
namespace {
constexpr long kRecentFrames = 120;   // two seconds at 60 frames a second
constexpr double kRefreshMs = 250.0;  // the text changes four times a second: readable, cheap
}  // namespace

void StatsOverlay::Build(Engine& engine) {
  Node& root = engine.scenes.Persistent().CreateNode("StatsOverlay");
  auto& canvas = root.AddComponent<Canvas>();
  canvas.sortOrder = 1000;  // above every game canvas
  Node& panel = root.CreateChild("Panel");
  panel.AddComponent<RectTransform>().Set({0, 1}, {0, 1}, {0, 1}, {16, -16}, {560, 250});
  auto& back = panel.AddComponent<Image>();
  back.color = Color{0.0f, 0.0f, 0.0f, 0.6f};
  back.raycastTarget = false;  // the panel never takes a touch from the game
  Node& label = panel.CreateChild("Text");
  label.AddComponent<RectTransform>().Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-24, -20});
  text_ = &label.AddComponent<Text>();
  text_->fontSize = 26.0f;
  text_->wrap = false;
  text_->alignment = TextAnchor::UpperLeft;
  node_ = root.GetHandle();
}

void StatsOverlay::BeforeDraw(Engine& engine) {
  // Refreshed on the wall clock: simulated time may run far faster.
  const double wallMs =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
  if (engine.input.KeyPressed(Key::F3)) {
    shown_ = !shown_;
    if (shown_ && !node_) Build(engine);
    if (Node* n = node_.Get()) n->SetActive(shown_);
    // Puts the last refresh far in the past, so a panel reopened 100 ms after its last update gets
    // new figures in this same frame instead of waiting out the 250 ms.
    lastRefreshMs_ = -1e9;
  }
  // Hidden, the panel costs no summary or formatting.
  if (!shown_ || !node_ || wallMs - lastRefreshMs_ < kRefreshMs) return;
  lastRefreshMs_ = wallMs;
  const FrameSummary s = engine.frameStats.Summarize(kRecentFrames);
  char buf[512];
  // Arguments must keep the order and types of the format; text beyond 511 characters would be cut
  // off, still terminated.
  std::snprintf(buf, sizeof buf,
                "frames %ld (last %ld)\n"
                "work ms  mean %.2f  p95 %.2f  max %.2f\n"
                "interval ms  mean %.2f  p95 %.2f\n"
                "draw calls  %.0f  (max %d)\n"
                "triangles  %.0f  (max %lld)\n"
                "peak memory  %.0f MB",
                engine.frameStats.Frames(), s.frames, s.workMs.mean, s.workMs.p95, s.workMs.max, s.intervalMs.mean,
                s.intervalMs.p95, s.drawCallsMean, s.drawCallsMax, s.trianglesMean,
                static_cast<long long>(s.trianglesMax), s.peakRssMb);
  text_->SetPlainText(buf);
}

}  // namespace eng
