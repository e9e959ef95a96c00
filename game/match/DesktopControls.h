#pragma once
// Desktop extras that leave the touch rules untouched: WASD or the arrow keys
// hold a virtual thumb on the left half (the stick), and dragging with the
// right mouse button moves a virtual thumb on the right half (the camera).
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class DesktopControls : public eng::Component {
 public:
  static constexpr int kStickFinger = 9001;
  static constexpr int kCameraFinger = 9002;
  float stickReach = 140.0f;  // reference pixels the virtual thumb moves from the base

  void Update() override;
  void OnDisable() override;

 private:
  eng::Vec2 StickBase() const;
  int stickState_ = 0;  // 0 up, 1 pressed (waiting a frame), 2 moving
  eng::Vec2 stickPos_{0.0f};
  bool cameraDown_ = false;
  eng::Vec2 cameraStart_{0.0f}, mouseStart_{0.0f};
};
