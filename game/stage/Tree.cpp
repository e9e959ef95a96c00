/*
 * Without a renderer or any textures, Start returns before drawing a random number and leaves the
 * material alone.
 */
#include "game/stage/Tree.h"

#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Engine.h"

void Tree::Start() {
  if (!renderer || textures.empty()) return;
  const int i = E().random.Range(0, static_cast<int>(textures.size()));
  renderer->material().mainTexture = textures[static_cast<size_t>(i)];
}
