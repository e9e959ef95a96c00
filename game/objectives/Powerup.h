#pragma once
// A pickup marker: a picture above something worth fetching that turns, on
// the ground plane, to face the player's character.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/render/Texture.h"

namespace eng {
class SpriteRenderer;
}

class Powerup : public eng::Component {
 public:
  eng::SpriteRenderer* spr = nullptr;
  int index = 0;                     // the kind of marker: its picture in sps
  eng::Node* iconVideo = nullptr;    // a video badge; no game rule drives it
  std::vector<eng::TexturePtr> sps;  // one picture per kind

  void Init(int kind);
  void Update() override;
};
