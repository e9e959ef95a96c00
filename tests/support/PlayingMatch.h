#pragma once
// A running match (play begun, no set-up) with the real HUD, stick and camera
// rig, for tests that drive the controls.
#include "support/MatchFixture.h"

class Joystick;
class Player;
class SwipeLook;
namespace eng {
class Camera;
}

namespace testing_support {

struct PlayingMatch {
  // `following`: the follow camera is switched on, as the set-up would.
  explicit PlayingMatch(int mode = 0, bool following = false);
  Harness h;
  MatchFixture f;
  Player& player();
  SwipeLook& look();
  Joystick& stick();
  float Yaw();
  eng::Vec3 Pos();
  eng::Node& Pivot();
  eng::Node& Lens();
  eng::Camera& LensCamera();
  eng::Scene& Scene();
};

}  // namespace testing_support
