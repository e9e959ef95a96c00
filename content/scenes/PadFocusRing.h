#pragma once
// The controller's focus ring: a canvas above every panel holding a gold
// frame that PadFocus lays over the focused button.
#include <functional>

#include "engine/core/Scene.h"

class PadFocus;

namespace content {

// `allowed`: when the controller drives the buttons (empty: always).
PadFocus& BuildPadFocus(eng::Scene& scene, std::function<bool()> allowed = {});

}  // namespace content
