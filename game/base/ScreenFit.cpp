#include "game/base/ScreenFit.h"

#include "engine/runtime/Engine.h"

float ScreenFitFactor(int width, int height) {
  // A degenerate screen (minimised window) keeps the layout as drawn.
  if (width <= 0 || height <= 0) return 1.0f;
  return 1.0f / ((static_cast<float>(width) / static_cast<float>(height)) / 1.7777778f);
}

void FitToScreen(eng::Node& frame) {
  const eng::Screen& s = eng::Engine::Current().screen;
  const float f = ScreenFitFactor(s.width, s.height);
  frame.SetLocalScale({f, f, 1.0f});
}
