#include "game/hud/DesktopControls.h"

#include <cmath>

#include "engine/runtime/Engine.h"
#include "game/hud/PadControls.h"
#include "game/hud/UIPlay.h"
#include "game/match/MatchContext.h"

void DesktopControls::EarlyUpdate() {
  Keys();
  MouseLook();
}

void DesktopControls::Keys() {
  eng::Input& in = E().input;
  eng::Vec2 dir(0.0f);
  if (in.KeyHeld(eng::Key::W) || in.KeyHeld(eng::Key::Up)) dir.y += 1;
  if (in.KeyHeld(eng::Key::S) || in.KeyHeld(eng::Key::Down)) dir.y -= 1;
  if (in.KeyHeld(eng::Key::D) || in.KeyHeld(eng::Key::Right)) dir.x += 1;
  if (in.KeyHeld(eng::Key::A) || in.KeyHeld(eng::Key::Left)) dir.x -= 1;
  // Keys first; otherwise a controller's left stick past its dead zone holds the stick the same way.
  if (dir == eng::Vec2(0.0f)) dir = PadControls::LeftStick(in);
  MatchContext& match = MatchContext::Of(node());
  MoveIntent& move = match.move;
  UIPlay* hud = match.hud;  // the left half's rules (play begun, not paused) apply to the keys too
  const bool held = glm::length(dir) > 0.0f;
  if (held && !keysDown_) keysDown_ = !hud || hud->KeysDown();
  if (!held && keysDown_) {
    keysDown_ = false;
    if (hud) hud->KeysUp();
  }
  move.keysHeld = keysDown_ && held;
  // The angle the stick's direction node would have with the thumb pushed that way.
  if (move.keysHeld) {
    move.keysAngle = std::atan2(dir.y, dir.x) * eng::kRad2Deg - 90.0f;
    if (hud) hud->ShowKeysStick(move.keysAngle);
  }
}

void DesktopControls::MouseLook() {
  eng::Input& in = E().input;
  const eng::Vec2 mouse = in.SecondaryPosition();
  if (in.SecondaryHeld() && !cameraDown_) {
    cameraDown_ = true;
    mouseStart_ = mouse;
    // The middle of the swipe's half, wherever the layout puts it.
    const UIPlay* hud = MatchContext::Of(node()).hud;
    cameraStart_ = (hud ? hud->split : ScreenSplit::Current()).LookMiddle();
    in.QueueTouchDown(kCameraFinger, cameraStart_);
  } else if (in.SecondaryHeld()) {
    in.QueueTouchMove(kCameraFinger, cameraStart_ + (mouse - mouseStart_));
  } else if (cameraDown_) {
    cameraDown_ = false;
    in.QueueTouchUp(kCameraFinger, cameraStart_ + (mouse - mouseStart_));
  }
}

void DesktopControls::OnDisable() {
  if (cameraDown_) E().input.QueueTouchUp(kCameraFinger, cameraStart_);
  cameraDown_ = false;
  // Only our own state: at the end of a match the HUD may already be gone.
  keysDown_ = false;
  MatchContext::Of(node()).move.keysHeld = false;
}
