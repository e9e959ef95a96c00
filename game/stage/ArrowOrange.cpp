/*
 * Scrolls the texture by one full repeat per unscaled second, independent of timeScale.
 */
#include "game/stage/ArrowOrange.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Engine.h"

void ArrowOrange::Update() {
  if (!renderer) return;
  renderer->material().mainTextureOffset = {0.0f, -static_cast<float>(E().time.unscaledTime)};
}
