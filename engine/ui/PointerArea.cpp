#include "engine/ui/PointerArea.h"

#include <algorithm>

namespace eng {

// Switched off while held: the press is forgotten without an up event, as
// nothing inactive receives events.
void PointerArea::OnDisable() { held_.clear(); }

void PointerArea::OnPointerDown(const PointerEvent& e) {
  held_.push_back(e.fingerId);
  onDown.Invoke(e);
}

void PointerArea::OnPointerUp(const PointerEvent& e) {
  auto it = std::find(held_.begin(), held_.end(), e.fingerId);
  if (it == held_.end()) return;
  held_.erase(it);
  onUp.Invoke(e);
}

void PointerArea::OnPointerCancel(int fingerId) {
  auto it = std::find(held_.begin(), held_.end(), fingerId);
  if (it == held_.end()) return;
  held_.erase(it);
  PointerEvent e;
  e.fingerId = fingerId;
  onUp.Invoke(e);
}

}  // namespace eng
