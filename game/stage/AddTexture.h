#pragma once
// A prop that takes its texture when it starts: tiled by its local scale /
// `scale` (so a tile keeps its size however the prop is stretched),
// optionally drawn cut-out (alpha-tested) and shifted by a random offset.
#include "engine/core/Component.h"
#include "engine/render/Texture.h"

namespace eng {
class Renderer;
}

class AddTexture : public eng::Component {
 public:
  bool isCutout = false;
  bool isScale = true;
  bool isRandomOffset = false;
  float scale = 1.0f;  // world units of one tile
  eng::TexturePtr tex;
  eng::Renderer* renderer = nullptr;

  void Start() override;
};
