#pragma once
// PointerArea: an invisible area over the node's rect that reports presses
// and releases (the match HUD's left and right screen halves). It takes
// touches like any other element: only where nothing drawn above it does.
#include <functional>

#include "engine/ui/PointerHandler.h"
#include "engine/ui/UiBehaviour.h"
#include "engine/ui/UiEvent.h"

namespace eng {

class PointerArea final : public UiBehaviour, public PointerHandler {
 public:
  PointerArea() : UiBehaviour(ui_role::kHandler | ui_role::kArea) {}
  UiEvent<const PointerEvent&> onDown;  // the press began on this area
  UiEvent<const PointerEvent&> onUp;    // that touch ended (anywhere) or was cancelled

  // Touches that pressed this area and are still held.
  int HeldCount() const { return static_cast<int>(held_.size()); }

  void OnDisable() override;
  void OnPointerDown(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e) override;
  void OnPointerCancel(int fingerId) override;

 private:
  std::vector<int> held_;
};

}  // namespace eng
