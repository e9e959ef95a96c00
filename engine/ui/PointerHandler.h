#pragma once
// The interface of UI elements that take touches (buttons, press areas, input
// fields, scroll views). A touch belongs to the handler that took its press
// until it ends; only a drag that the owner does not want moves it to the
// nearest ancestor that wants drags (a scroll view), cancelling the press.
#include "engine/core/Math.h"

namespace eng {

struct PointerEvent {
  int fingerId = 0;
  Vec2 position{0.0f};       // screen pixels now
  Vec2 pressPosition{0.0f};  // screen pixels where the press began
  Vec2 delta{0.0f};          // screen pixels since the last event
  bool over = false;         // the point is over this handler (topmost)
};

class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual void OnPointerDown(const PointerEvent&) {}
  // The press ended; event.over tells whether it ended over this handler.
  virtual void OnPointerUp(const PointerEvent&) {}
  // The pressed touch moved (or stayed); event.over as above.
  virtual void OnPointerMove(const PointerEvent&) {}
  // The press was taken away (a drag went to a scroll view, the touch was
  // cancelled, or the element was disabled while pressed).
  virtual void OnPointerCancel(int /*fingerId*/) {}
  // Scroll views: true to take touches that move past the drag threshold.
  virtual bool WantsDrag() const { return false; }
  virtual void OnBeginDrag(const PointerEvent&) {}
  virtual void OnDrag(const PointerEvent&) {}
  virtual void OnEndDrag(const PointerEvent&) {}
  // A press began somewhere else while this handler was selected (input fields).
  virtual void OnPressElsewhere() {}
};

}  // namespace eng
