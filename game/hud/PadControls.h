#pragma once
// A game controller in a match: the left stick steers (through the keys' path
// in DesktopControls, so it holds the same on-screen stick), the right stick
// turns the camera rig, A strikes where the attack button shows (the fight),
// X hides while held where the hide button shows, and Start pauses (PauseKeys,
// with Escape). B is the back button of the panels (PadFocus), never used in play.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {
class Input;
}

class PadControls : public eng::Component {
 public:
  // The stick's share of its travel that reads as rest: worn sticks drift.
  static constexpr float kDeadZone = 0.25f;
  // The left stick past the dead zone, rescaled so its edge reads 0 and full travel 1; (0, 0) inside it.
  static eng::Vec2 LeftStick(const eng::Input& in);
  static eng::Vec2 RightStick(const eng::Input& in);

  void Update() override;
};
