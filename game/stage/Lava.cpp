/*
 * Sets the tiling once at start, then derives each frame's offset from total unscaled time rather
 * than adding up steps; without a renderer both methods return early.
 */
#include "game/stage/Lava.h"

#include "engine/core/Node.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Engine.h"

void Lava::Start() {
  if (!renderer) return;
  const eng::Vec3 s = node().LocalScale();
  renderer->material().mainTextureScale = {s.x / 500.0f, s.y / 500.0f};
}

void Lava::Update() {
  if (!renderer) return;
  const float t = static_cast<float>(E().time.unscaledTime);
  renderer->material().mainTextureOffset = {t * speed.x, t * speed.y};
}
