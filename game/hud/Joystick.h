#pragma once
// The floating stick: shown under the thumb on the stick's half, it turns `dir` towards the
// thumb and hands its angle to the match's move intent before anyone updates.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/input/Input.h"
#include "game/base/ScreenSplit.h"

class Joystick : public eng::Component {
 public:
  eng::Node* dir = nullptr;          // turns about z towards the thumb
  eng::Node* center = nullptr;       // the knob, child of dir, moved along dir's y
  eng::Node* changeLocal = nullptr;  // follows the thumb; a sibling of the stick's node
  eng::Vec2 value{0.0f};             // -1..1 each, on the screen's axes; (0, 0) while unused
  float tmpRadian = 0.0f;
  eng::Vec2 tmpPos{0.0f};
  eng::Touch touch;
  ScreenSplit split;                        // which half is the stick's; set by the HUD
  static constexpr float kRadius = 150.0f;  // knob travel, reference pixels

  // Places the stick under the current touch on its half and shows it.
  void Init();
  // Hides the stick.
  void End();
  // Shows the stick at a screen position with the knob pushed all the way at
  // `angle` (the keys' stick: a picture of what they do, nothing is read back).
  void ShowPushed(eng::Vec2 screen, float angle);
  void EarlyUpdate() override;
  void OnDisable() override;

 private:
  bool PickStickTouch();
  // Turns dir and moves the knob towards `touch`, and sets value.
  void Aim();
  // UI-plane world point of a screen position: the canvas maps world units to screen pixels.
  static eng::Vec3 ToUiPlane(eng::Vec2 screen) { return {screen.x, screen.y, 0.0f}; }
};
