#pragma once
// Keeps the HUD's frame on screens wider than 20:9. The canvas scales by the
// screen's width, so a wide window leaves less reference height than the top
// band and the bottom buttons need; below `minHeight` the frame is scaled down
// until it has that height again, and it still covers the whole screen.
#include "engine/core/Component.h"

class HudFit : public eng::Component {
 public:
  float minHeight = 864.0f;  // reference pixels: the height of a 20:9 screen

  void Awake() override;
  void LateUpdate() override;
  // The frame's scale for a canvas of that reference height (1 when it is tall enough).
  float ScaleFor(float canvasHeight) const;

 private:
  void Fit();
};
