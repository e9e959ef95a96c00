#include "game/camera/SwipeLook.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Tasks.h"
#include "engine/runtime/Engine.h"
#include "game/camera/FollowCamera.h"
#include "game/match/MatchContext.h"
#include "game/match/Tool.h"

namespace {
// Waits at the ends of frames until `period` real seconds have gone by, then acts.
eng::Task ShortWait(SwipeLook* look, float period, int press, void (*action)(SwipeLook*, int)) {
  while (true) {
    co_await eng::EndOfFrame();
    look->timer += eng::Engine::Current().time.unscaledDeltaTime;
    if (look->timer >= period) break;
  }
  look->timer = 0.0f;
  action(look, press);
}
}  // namespace

void SwipeLook::Begin() {
  if (isTapRight) return;
  angleTapRightBegin = {angleXCamera, node().LocalEulerAngles().y};
  const int press = ++presses_;
  timer = 0.0f;
  StartTask(ShortWait(this, 0.02f, press, [](SwipeLook* look, int p) {
    if (p == look->presses_) look->Anchor();
  }));
}

void SwipeLook::Anchor() {
  // A tap that lifted within the wait has no finger left to follow: no drag
  // then, or the view would drift with whatever touches come later.
  for (const eng::Touch& t : E().input.Touches())
    if (split.OnLookHalf(t.position.x) && t.phase != eng::TouchPhase::Ended && t.phase != eng::TouchPhase::Canceled) {
      posTapRightBegin = t.position;
      touch = t;
      isTapRight = true;
      return;
    }
}

void SwipeLook::End() {
  isTapRight = false;
  ++presses_;  // a wait still pending belongs to a press that is over
}

float SwipeLook::LowestPitch() const {
  const eng::Node* rig = node().Parent();
  const FollowCamera* follow = rig ? rig->GetComponent<FollowCamera>() : nullptr;
  return follow ? follow->LowestPitch() : -90.0f;
}

void SwipeLook::Update() {
  if (isTapRight && MatchContext::Of(node()).Playing()) Drag(E().time.deltaTime);
}

void SwipeLook::Turn(eng::Vec2 stick, float dt) {
  if (isTapRight || dt <= 0.0f || stick == eng::Vec2(0.0f)) return;
  const eng::Vec2 curve = stick * glm::abs(stick);
  const eng::Vec3 cur = node().LocalEulerAngles();
  // Pushed up looks up: a lower pitch, as a drag upwards would not (the drag
  // moves the world, the stick moves the eye).
  const float pitch = eng::DeltaAngle(0.0f, cur.x) - curve.y * tiltRate * dt;
  angleXCamera = std::clamp(pitch, LowestPitch(), 90.0f);
  node().SetLocalEulerAngles({angleXCamera, cur.y + curve.x * turnRate * dt, 0.0f});
}

void SwipeLook::Drag(float dt) {
  for (const eng::Touch& t : E().input.Touches())
    if (split.OnLookHalf(t.position.x)) {
      touch = t;
      break;
    }
  const float lowest = LowestPitch();
  angleXCamera =
      std::clamp(angleTapRightBegin.x + speedRotate.y * (posTapRightBegin.y - touch.position.y), lowest, 90.0f);
  const float yawAim = angleTapRightBegin.y - speedRotate.x * (posTapRightBegin.x - touch.position.x);
  const eng::Vec3 cur = node().LocalEulerAngles();
  node().SetLocalEulerAngles(
      {Tool::BlendAngle(cur.x, angleXCamera, 5.0f * dt), Tool::BlendAngle(cur.y, yawAim, 5.0f * dt), 0.0f});
  if (angleXCamera == 90.0f || angleXCamera == lowest) {
    // Dragging past the limit is forgotten, so reversing acts at once.
    posTapRightBegin.y = touch.position.y;
    angleTapRightBegin.x = angleXCamera;
  }
}
