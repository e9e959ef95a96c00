#pragma once
// Desktop extras: WASD or the arrow keys (or a controller's left stick) steer
// as a held stick would, straight into the match's move intent in the same
// frame; dragging with the right mouse button moves a virtual thumb on the
// swipe's half (the right one, the left in the left-handed layout), so the
// camera's swipe rules are the touch screen's own.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class DesktopControls : public eng::Component {
 public:
  static constexpr int kCameraFinger = 9002;

  void EarlyUpdate() override;
  void OnDisable() override;

 private:
  void Keys();
  void MouseLook();
  bool keysDown_ = false;
  bool cameraDown_ = false;
  eng::Vec2 cameraStart_{0.0f}, mouseStart_{0.0f};
};
