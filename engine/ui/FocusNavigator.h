#pragma once
// Moving a focus over the screen's buttons without a pointer (a controller's
// d-pad, say). The buttons it offers are the ones a tap could press now: active,
// interactable and on top at their centre, so a panel over the screen keeps the
// focus on its own buttons. A move goes to the nearest button in the pressed
// direction; confirming taps the focused button at its centre, through the
// same touch routing as a finger, so it does exactly what a tap does.
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"

namespace eng {

struct Loop;
class Button;
class Component;

class FocusNavigator {
 public:
  // The touch a confirm taps with; far from any real finger's id.
  static constexpr int kConfirmFinger = 9100;

  // A button that may take the focus: its screen rect (pixels) and centre.
  struct Target {
    Button* button = nullptr;
    UiRect rect;
  };
  // The buttons of every running scene that a tap could press now.
  static std::vector<Target> Targets(Loop& loop);
  // Among `targets`, the one nearest `from` in direction `dir` (a unit vector,
  // screen y up): the distance along the direction plus twice the distance
  // across it, within 60 degrees either side, else within 89 degrees. -1
  // when none lies that way.
  static int Nearest(const std::vector<Target>& targets, Vec2 from, Vec2 dir);

  // Keeps the focus on a target: one that is gone or covered gives way to the
  // target nearest where it was (the screen's centre at first). False when the
  // screen has no target.
  bool Refresh(Loop& loop);
  // Moves the focus one step; false when nothing lies that way.
  bool Move(Loop& loop, Vec2 dir);
  // Taps the focused button (the press now, the release a frame later).
  bool Confirm(Loop& loop);
  // The focused button, or null.
  Button* Focused() const;
  UiRect FocusRect() const { return rect_; }
  // Forgets the focus and where it was.
  void Clear() {
    focused_ = {};
    last_ = Vec2(-1.0f);
  }

 private:
  Handle<Component> focused_;
  UiRect rect_;
  Vec2 last_{-1.0f};  // the focus's last centre; negative before the first
};

}  // namespace eng
