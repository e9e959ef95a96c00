/*
 * Turns controller input into the match's own actions: the sticks are read through a dead zone,
 * and Update sends the buttons and the right stick to the HUD and the camera. LeftStick is read by
 * DesktopControls, not here.
 */
#include "game/hud/PadControls.h"

#include "engine/core/Node.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Button.h"
#include "game/camera/SwipeLook.h"
#include "game/hud/UIPlay.h"
#include "game/match/MatchContext.h"

namespace {
eng::Vec2 DeadZoned(eng::Vec2 v) {
  const float len = glm::length(v);
  // Returning here also keeps a stick at exact rest from a division by zero below.
  if (len <= PadControls::kDeadZone) return eng::Vec2(0.0f);
  // A length of 0.625 gives 0.375 / 0.75 = 0.5; the cap holds a diagonal longer than 1 to full
  // travel.
  const float scaled = std::min(1.0f, (len - PadControls::kDeadZone) / (1.0f - PadControls::kDeadZone));
  return v * (scaled / len);
}

// An on-screen button a finger could press now.
bool Pressable(const eng::Node* n) {
  const eng::Button* b = n ? n->GetComponent<eng::Button>() : nullptr;
  return b && n->ActiveInHierarchy() && b->IsInteractable();
}
}  // namespace

eng::Vec2 PadControls::LeftStick(const eng::Input& in) {
  return DeadZoned({in.PadAxisValue(eng::PadAxis::LeftX), in.PadAxisValue(eng::PadAxis::LeftY)});
}

eng::Vec2 PadControls::RightStick(const eng::Input& in) {
  return DeadZoned({in.PadAxisValue(eng::PadAxis::RightX), in.PadAxisValue(eng::PadAxis::RightY)});
}

void PadControls::Update() {
  const eng::Input& in = E().input;
  MatchContext& match = MatchContext::Of(node());
  UIPlay* hud = match.hud;
  // The buttons act only where their on-screen twins could be pressed.
  const bool hudShown = hud && hud->node().ActiveInHierarchy();
  // Written on every update that has a HUD, so letting X go or losing the button clears it.
  if (hud) hud->padHide = hudShown && in.PadHeld(eng::PadButton::X) && Pressable(hud->btnHide);
  if (hudShown && in.PadPressed(eng::PadButton::A) && Pressable(hud->btnAttack))
    hud->btnAttack->GetComponent<eng::Button>()->onClick.Invoke();  // the tap's own effect and strike
  if (match.look && hudShown && match.Playing()) match.look->Turn(RightStick(in), E().time.deltaTime);
}
