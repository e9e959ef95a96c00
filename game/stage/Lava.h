#pragma once
// A lava surface: its texture tiles by the plane's local scale / 500 (a tile
// keeps its size whatever the pool's size) and flows at `speed` tiles a
// second on real time, so it keeps moving on paused screens.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {
class MeshRenderer;
}

class Lava : public eng::Component {
 public:
  eng::Vec2 speed{0.0f};  // texture offset per real second, x and y
  eng::MeshRenderer* renderer = nullptr;

  void Start() override;
  void Update() override;
};
