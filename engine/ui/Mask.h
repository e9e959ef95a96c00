#pragma once
// Mask: clips the drawing and the touches of the node's descendants to its
// rect (as seen on screen, axis aligned). Scroll view viewports carry one.
#include "engine/core/Component.h"

namespace eng {

class Mask final : public Component {};

}  // namespace eng
