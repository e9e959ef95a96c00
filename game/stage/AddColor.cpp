/*
 * Tints the renderer's material once at start; without a renderer nothing happens.
 */
#include "game/stage/AddColor.h"

#include "engine/render/MeshRenderer.h"

void AddColor::Start() {
  if (renderer) renderer->material().color = color;
}
