#pragma once
// Mask: clips the drawing and the touches of the node's descendants to its
// rect (as seen on screen, axis aligned). Scroll view viewports carry one.
#include "engine/ui/UiBehaviour.h"

namespace eng {

class Mask final : public UiBehaviour {
 public:
  Mask() : UiBehaviour(ui_role::kMask) {}
};

}  // namespace eng
