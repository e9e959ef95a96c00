#pragma once
// A tree that takes one of its textures, drawn uniformly, when it starts.
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Texture.h"

namespace eng {
class MeshRenderer;
}

class Tree : public eng::Component {
 public:
  eng::MeshRenderer* renderer = nullptr;
  std::vector<eng::TexturePtr> textures;

  void Start() override;
};
