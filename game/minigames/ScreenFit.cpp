/*
 * Rescales the panel's node on enable and again whenever the screen size differs from the one last
 * applied.
 */
#include "game/minigames/ScreenFit.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/runtime/Engine.h"

float ScreenFit::Factor(int screenWidth, int screenHeight) {
  // A screen without a size yet gives full scale, which also keeps zero out of the divisions
  // below.
  if (screenWidth <= 0 || screenHeight <= 0) return 1.0f;
  const float aspect = static_cast<float>(screenWidth) / static_cast<float>(screenHeight);
  return std::min(1.0f, 1.0f / (aspect / 1.7777778f));
}

void ScreenFit::OnEnable() { Apply(); }

void ScreenFit::Update() {
  if (E().screen.width != width_ || E().screen.height != height_) Apply();
}

void ScreenFit::Apply() {
  width_ = E().screen.width;
  height_ = E().screen.height;
  const float f = Factor(width_, height_);
  node().SetLocalScale({f, f, 1.0f});
}
