#pragma once
// A directional light shining along its node's forward axis. The renderer uses
// the brightest enabled light of a camera's scene; scene ambient colour and
// fog live on the RenderWorld.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

class Light : public Component {
 public:
  Color color = Color::White();
  float intensity = 1.0f;  // multiplies colour; 0 switches it off

  // Unit direction the light travels in, world space.
  Vec3 Direction() const;

  void OnEnable() override;
  void OnDisable() override;
  ~Light() override;

 private:
  class RenderWorld* world_ = nullptr;
  friend class RenderWorld;
};

}  // namespace eng
