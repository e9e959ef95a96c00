#pragma once
// Button: onClick fires when a touch that pressed this button is released
// over it while it is interactable. The target graphic is tinted by state
// and the button is drawn slightly smaller while held.
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UiBehaviour.h"
#include "engine/ui/UiEvent.h"

namespace eng {

class Graphic;

class Button final : public UiBehaviour, public PointerHandler {
 public:
  Button() : UiBehaviour(ui_role::kHandler | ui_role::kButton) {}
  UiEvent<> onClick;
  Graphic* targetGraphic = nullptr;  // nullptr: the graphic on this node, if any
  Color normalColor = Color::White();
  Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  float pressedScale = 0.95f;  // drawn scale while held over

  bool Interactable() const { return interactable_; }
  void SetInteractable(bool on);
  // Interactable here and in every canvas group above.
  bool IsInteractable() const;
  bool IsPressed() const { return pressedFinger_ >= 0 && pressedOver_; }
  // Drawn scale about the pivot (pressed feedback); read by the UI module.
  float VisualScale() const { return IsPressed() ? pressedScale : 1.0f; }

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;  // follows canvas-group changes in the tint
  void OnPointerDown(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e) override;
  void OnPointerMove(const PointerEvent& e) override;
  void OnPointerCancel(int fingerId) override;

 private:
  Graphic* Target() const;
  void ApplyTint();
  bool interactable_ = true;
  int pressedFinger_ = -1;
  bool pressedOver_ = false;
};

}  // namespace eng
