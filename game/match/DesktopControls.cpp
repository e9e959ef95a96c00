/*
 * Turns held keys and a right-mouse drag into queued touch events under two fixed finger ids.
 * Update compares the input with the state kept from the last frame to choose between down, move
 * and up, and OnDisable sends the ups still owed.
 */
#include "game/match/DesktopControls.h"

#include "engine/core/Engine.h"

eng::Vec2 DesktopControls::StickBase() const {
  return {E().screen.width * 0.18f, E().screen.height * 0.28f};
}

void DesktopControls::Update() {
  eng::Input& in = E().input;
  eng::Vec2 dir(0.0f);
  if (in.KeyHeld(eng::Key::W) || in.KeyHeld(eng::Key::Up)) dir.y += 1;
  if (in.KeyHeld(eng::Key::S) || in.KeyHeld(eng::Key::Down)) dir.y -= 1;
  if (in.KeyHeld(eng::Key::D) || in.KeyHeld(eng::Key::Right)) dir.x += 1;
  if (in.KeyHeld(eng::Key::A) || in.KeyHeld(eng::Key::Left)) dir.x -= 1;
  // Opposite keys cancel to zero, which counts as letting go.
  const bool held = glm::length(dir) > 0.0f;
  const float scale = E().screen.width / 1920.0f;
  if (held && stickState_ == 0) {
    stickPos_ = StickBase();
    in.QueueTouchDown(kStickFinger, stickPos_);
    stickState_ = 1;  // the thumb lands first, so the stick opens at its base
  } else if (held) {
    // Normalising keeps the reach equal in all directions: W with D on a 1920-wide screen moves
    // about 99 pixels on each axis, 140 in all.
    stickPos_ = StickBase() + glm::normalize(dir) * stickReach * scale;
    in.QueueTouchMove(kStickFinger, stickPos_);
    stickState_ = 2;
  } else if (stickState_ != 0) {
    in.QueueTouchUp(kStickFinger, stickPos_);
    stickState_ = 0;
  }

  const eng::Vec2 mouse = in.SecondaryPosition();
  if (in.SecondaryHeld() && !cameraDown_) {
    cameraDown_ = true;
    mouseStart_ = mouse;
    cameraStart_ = {E().screen.width * 0.75f, E().screen.height * 0.5f};
    in.QueueTouchDown(kCameraFinger, cameraStart_);
  } else if (in.SecondaryHeld()) {
    // The drag is carried over as an offset, so where the mouse was pressed does not matter.
    in.QueueTouchMove(kCameraFinger, cameraStart_ + (mouse - mouseStart_));
  } else if (cameraDown_) {
    cameraDown_ = false;
    in.QueueTouchUp(kCameraFinger, cameraStart_ + (mouse - mouseStart_));
  }
}

void DesktopControls::OnDisable() {
  eng::Input& in = E().input;
  if (stickState_ != 0) in.QueueTouchUp(kStickFinger, stickPos_);
  if (cameraDown_) in.QueueTouchUp(kCameraFinger, cameraStart_);
  stickState_ = 0;
  cameraDown_ = false;
}
