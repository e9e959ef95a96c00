#include "game/hud/HudFit.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

float HudFit::ScaleFor(float canvasHeight) const {
  if (!(canvasHeight > 0.0f) || !(minHeight > 0.0f)) return 1.0f;
  return std::min(1.0f, canvasHeight / minHeight);
}

void HudFit::Awake() { Fit(); }
void HudFit::LateUpdate() { Fit(); }

void HudFit::Fit() {
  auto* rect = node().GetComponent<eng::RectTransform>();
  const eng::Node* parent = node().Parent();
  const auto* canvas = parent ? parent->GetComponent<eng::Canvas>() : nullptr;
  if (!rect || !canvas) return;
  const eng::Vec2 size = canvas->Size(E().screen.width, E().screen.height);
  const float s = ScaleFor(size.y);
  // Stretched over the canvas, the frame is 1/s as large and scaled by s: it
  // covers the screen exactly, and its children see at least minHeight.
  rect->anchorMin = {0.0f, 0.0f};
  rect->anchorMax = {1.0f, 1.0f};
  rect->pivot = {0.5f, 0.5f};
  rect->sizeDelta = size * (1.0f / s - 1.0f);
  node().SetLocalScale({s, s, 1.0f});
}
