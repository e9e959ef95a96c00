#pragma once
// ScrollView: dragging moves `content` inside `viewport`, clamped so the
// content never leaves an empty gap (content smaller than the viewport sits
// at its top left); released with speed it glides on, slowing down. Presses
// on buttons inside the content become scrolls once the touch moves past the
// drag threshold (the button then does not click).
#include "engine/core/Math.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UiBehaviour.h"

namespace eng {

class RectTransform;

class ScrollView final : public UiBehaviour, public PointerHandler {
 public:
  ScrollView() : UiBehaviour(ui_role::kHandler) {}
  RectTransform* content = nullptr;   // moved; a child of the viewport
  RectTransform* viewport = nullptr;  // nullptr: this node's rect
  bool horizontal = false;
  bool vertical = true;
  bool inertia = true;
  float decelerationRate = 0.135f;  // fraction of the speed left after one second

  // Switches the scrolled content (tabs sharing one view); stops any glide.
  void SetContent(RectTransform* c);
  // Content speed in reference pixels per second (inertia).
  Vec2 Velocity() const { return velocity_; }
  bool IsDragging() const { return dragFinger_ >= 0; }
  // Scroll position 0..1 per axis (0: left / bottom, 1: right / top); 1 on an axis that cannot scroll.
  Vec2 NormalizedPosition() const;
  void SetNormalizedPosition(Vec2 p);

  void OnDisable() override;
  void LateUpdate() override;
  bool WantsDrag() const override { return true; }
  void OnPointerDown(const PointerEvent& e) override;
  void OnBeginDrag(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;
  void OnEndDrag(const PointerEvent& e) override;
  void OnPointerCancel(int fingerId) override;

 private:
  RectTransform* View() const;  // nullptr: no rect to scroll in
  // Content offset bounds (anchored position range) per axis.
  void Bounds(Vec2& lo, Vec2& hi) const;
  Vec2 Clamp(Vec2 anchored) const;
  float ScreenToReference() const;
  Vec2 dragStartContent_{0.0f};
  Vec2 dragStartPointer_{0.0f};
  Vec2 lastContent_{0.0f};
  Vec2 velocity_{0.0f};
  double lastMoveTime_ = 0.0;  // real seconds of the last drag movement
  int dragFinger_ = -1;
};

}  // namespace eng
