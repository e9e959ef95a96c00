#pragma once
// The camera rig's swipe-look: a drag on the look half of the screen (the
// right one, or the left in the left-handed layout) turns the
// pivot (this node) left and right without limit and tilts it down to 90 and
// up as far as the lens stays above the player's feet (the rig's lowest
// pitch). The HUD's look half starts and ends a drag; the rest is here.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/input/Input.h"
#include "game/base/ScreenSplit.h"

class SwipeLook : public eng::Component {
 public:
  eng::Vec2 speedRotate{1.0f, 1.0f};   // degrees per screen pixel: x yaw, y pitch
  bool isTapRight = false;             // a drag is in progress
  eng::Vec2 posTapRightBegin{0.0f};    // screen position where the drag began or was last re-anchored
  eng::Vec2 angleTapRightBegin{0.0f};  // x pitch aim, y pivot yaw when the drag began
  float angleXCamera = 20.0f;          // the pitch the drag aims at, LowestPitch()..90
  eng::Touch touch;                    // the last touch found on the look half
  ScreenSplit split;                   // which half is the look's; set by the HUD
  float timer = 0.0f;                  // real seconds of the wait before a drag anchors

  // A look-half press: remembers the angles, then anchors on the touch 0.02 s later.
  void Begin();
  // The look-half release; also drops a wait that has not anchored yet.
  void End();
  void Update() override;
  // A controller's right stick held at `stick` (each axis -1..1, y up) for
  // `dt` seconds: the view turns at up to `turnRate` degrees a second across
  // and tilts at up to `tiltRate`, within the drag's pitch limits. The stick's
  // travel is squared, so a small push aims finely. A drag in progress wins.
  void Turn(eng::Vec2 stick, float dt);
  float turnRate = 150.0f;  // degrees per second, yaw, stick fully over
  float tiltRate = 80.0f;   // degrees per second, pitch
  // The lowest pitch a drag may aim at: the follow rig's (the parent's) limit, else -90.
  float LowestPitch() const;

 private:
  void Anchor();
  void Drag(float dt);
  int presses_ = 0;  // presses so far, so a wait from an earlier press cannot anchor a later one
};
