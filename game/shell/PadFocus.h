#pragma once
// A controller drives the screen's buttons: the d-pad or the left stick moves
// a focus ring from button to button in screen order (eng::FocusNavigator), A
// presses the focused button as a tap would and B goes back as Escape does.
// The ring shows while the controller was the last input and hides at the
// next touch or key. The first press of a direction only shows the ring where
// the focus is; the next ones move it. Held directions repeat.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/FocusNavigator.h"

class PadFocus : public eng::Component {
 public:
  eng::Node* ring = nullptr;  // a rect on a canvas of its own, laid over the focused button
  // When the screen's buttons are the controller's to drive (empty: always).
  // The match keeps its controls while it runs and hands over to its panels.
  std::function<bool()> allowed;
  float firstRepeat = 0.4f;  // real seconds a held direction waits before it repeats
  float repeatEvery = 0.14f;

  void Update() override;
  void OnDisable() override;
  eng::FocusNavigator& Navigator() { return nav_; }
  bool RingShown() const { return shown_; }

 private:
  eng::Vec2 Direction() const;
  void ShowRing(bool show);
  eng::FocusNavigator nav_;
  eng::Vec2 heldDir_{0.0f};
  float heldFor_ = 0.0f;
  float nextRepeat_ = 0.0f;
  bool stickOut_ = false;  // the stick is past its push threshold (with a lower one to let go)
  bool shown_ = false;
};
