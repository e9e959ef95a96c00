/*
 * Turns pointer events into a click and keeps the target graphic's tint in step with the button's
 * state. A press claims one finger, moves update whether it is still over the button, and its
 * release over the button fires onClick. Cancelling or disabling drops the press without a click.
 */
#include "engine/ui/Button.h"

#include "engine/core/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace eng {

Graphic* Button::Target() const { return targetGraphic ? targetGraphic : node().GetComponent<Graphic>(); }

void Button::SetInteractable(bool on) {
  interactable_ = on;
  // Forgetting the finger means its later release no longer matches, so no click follows even if
  // the button is switched on again meanwhile.
  if (!on) pressedFinger_ = -1;
  ApplyTint();
}

bool Button::IsInteractable() const { return interactable_ && CanvasGroup::InteractableOf(node()); }

void Button::ApplyTint() {
  Graphic* g = Target();
  if (!g) return;
  if (!IsInteractable())
    g->SetTint(disabledColor);
  else if (IsPressed())
    g->SetTint(pressedColor);
  else
    g->SetTint(normalColor);
}

void Button::OnEnable() { ApplyTint(); }

void Button::OnDisable() {
  pressedFinger_ = -1;
  pressedOver_ = false;
  ApplyTint();
}

void Button::LateUpdate() { ApplyTint(); }

void Button::OnPointerDown(const PointerEvent& e) {
  if (!IsInteractable() || pressedFinger_ >= 0) return;  // one finger presses a button at a time
  pressedFinger_ = e.fingerId;
  pressedOver_ = true;
  ApplyTint();
}

void Button::OnPointerMove(const PointerEvent& e) {
  if (e.fingerId != pressedFinger_) return;
  pressedOver_ = e.over;
  ApplyTint();
}

void Button::OnPointerUp(const PointerEvent& e) {
  if (e.fingerId != pressedFinger_) return;
  // The press is cleared before onClick runs, so a callback sees a released button and may disable
  // it.
  pressedFinger_ = -1;
  pressedOver_ = false;
  ApplyTint();
  if (e.over && IsInteractable()) onClick.Invoke();
}

void Button::OnPointerCancel(int fingerId) {
  if (fingerId != pressedFinger_) return;
  pressedFinger_ = -1;
  pressedOver_ = false;
  ApplyTint();
}

}  // namespace eng
