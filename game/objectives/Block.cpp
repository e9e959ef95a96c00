/*
 * Dresses an egg with the texture of its index, turns it at random and puts it in place; a bad
 * index is logged, yet the egg is still placed.
 */
#include "game/objectives/Block.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Engine.h"
#include "game/match/MatchContext.h"

void Block::Init(int index, eng::Vec3 pos) {
  const std::vector<eng::TexturePtr>& textures = MatchContext::Of(node()).texEggs;
  if (renderer) {
    if (index >= 0 && static_cast<size_t>(index) < textures.size())
      renderer->material().mainTexture = textures[static_cast<size_t>(index)];
    else
      eng::Log::Error("egg texture " + std::to_string(index) + " does not exist");
  }
  // The upper bound is excluded, so the yaw is 0 to 359.
  const int r = E().random.Range(0, 360);
  node().SetEulerAngles({0.0f, static_cast<float>(r), 0.0f});
  node().SetPosition(pos);
}
