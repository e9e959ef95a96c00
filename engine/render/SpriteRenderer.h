#pragma once
// A textured quad in the world, centred on its node, in the node's xy plane
// facing -z; with billboard it turns to the camera's rotation instead.
// The drawn texture is `sprite`, or the material's main texture when there is
// no sprite; the material's tiling and offset apply to it.
#include "engine/render/Renderer.h"

namespace eng {

class SpriteRenderer : public Renderer {
 public:
  SpriteRenderer();

  TexturePtr sprite;
  Vec2 size{1.0f, 1.0f};         // world units before the node's scale
  Color color = Color::White();  // multiplied with the material colour
  bool billboard = false;
  bool flipX = false;

  // The texture that is drawn (sprite, else the material's), may be nullptr.
  TexturePtr DrawnTexture() const;
  Bounds WorldBounds() const override;
  void CollectDraws(DrawCollector& out) const override;
};

}  // namespace eng
