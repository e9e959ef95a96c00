#pragma once
// Keeps a panel's frame, laid out for a 16:9 screen, inside screens that are
// wider: its scale is (f, f, 1) with f = 1 / ((width / height) / 1.7777778).
// The canvas scales by width, so on a 20:9 phone the frame shrinks to 0.8 and
// is as tall on screen as on a 16:9 one. Screens narrower than 16:9 keep
// f = 1, or the frame would overflow the sides.
#include "engine/core/Component.h"

class ScreenFit : public eng::Component {
 public:
  static float Factor(int screenWidth, int screenHeight);
  void OnEnable() override;
  void Update() override;  // follows a window resized while the panel is up

 private:
  void Apply();
  int width_ = 0, height_ = 0;
};
