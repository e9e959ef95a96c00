#include "game/hud/Joystick.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/runtime/Engine.h"
#include "game/match/MatchContext.h"

bool Joystick::PickStickTouch() {
  for (const eng::Touch& t : E().input.Touches())
    if (split.OnStickHalf(t.position.x)) {
      touch = t;
      return true;
    }
  return false;
}

void Joystick::Init() {
  if (center) center->SetLocalPosition({0.0f, 0.0f, 0.0f});
  PickStickTouch();
  // The base goes where the thumb landed: a thumb already sliding in its first
  // frame still gets a stick that points the way it slid.
  const eng::Vec3 p = ToUiPlane(touch.startPosition);
  node().SetPosition({p.x, p.y, node().Position().z});
  node().SetActive(true);
  // Already away from the base: aim now, so this frame's steering does not
  // read the angle the stick had the last time it was used.
  if (touch.position != touch.startPosition) Aim();
}

void Joystick::End() { node().SetActive(false); }

void Joystick::ShowPushed(eng::Vec2 screen, float angle) {
  const eng::Vec3 p = ToUiPlane(screen);
  node().SetPosition({p.x, p.y, node().Position().z});
  if (dir) dir->SetLocalEulerAngles({0.0f, 0.0f, angle});
  if (center) center->SetLocalPosition({0.0f, kRadius, 0.0f});
  node().SetActive(true);
}

void Joystick::OnDisable() {
  value = eng::Vec2(0.0f);
  MatchContext::Of(node()).move.stickHeld = false;
}

void Joystick::EarlyUpdate() {
  MoveIntent& move = MatchContext::Of(node()).move;
  move.stickHeld = true;
  // No thumb: it keeps its last state until the HUD hides it (or the keys hold it).
  if (!E().input.PrimaryHeld()) return;
  PickStickTouch();
  Aim();
}

void Joystick::Aim() {
  const eng::Vec3 p = ToUiPlane(touch.position);
  tmpPos = {p.x, p.y};
  if (changeLocal) changeLocal->SetPosition({p.x, p.y, changeLocal->Position().z});
  const eng::Vec3 base = node().Position();
  const float theta = std::atan2(p.y - base.y, p.x - base.x) * eng::kRad2Deg - 90.0f;
  if (dir) dir->SetLocalEulerAngles({0.0f, 0.0f, theta});
  float d = 0.0f;
  if (changeLocal) {
    const eng::Vec2 a(changeLocal->LocalPosition().x, changeLocal->LocalPosition().y);
    const eng::Vec2 b(node().LocalPosition().x, node().LocalPosition().y);
    d = std::min(glm::length(a - b), kRadius);
  }
  if (center) center->SetLocalPosition({0.0f, d, 0.0f});
  const float dirZ = dir ? dir->LocalEulerAngles().z : theta;
  MatchContext::Of(node()).move.stickAngle = dirZ;
  // On the screen's axes: the player's heading is the player's business.
  tmpRadian = (dirZ + 90.0f) * 3.1415927f / 180.0f;
  value = {d * std::cos(tmpRadian) / kRadius, d * std::sin(tmpRadian) / kRadius};
}
