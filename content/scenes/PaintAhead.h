#pragma once
// The pictures a scene built in the background would paint on its first
// drawn frame, painted by build steps of its own instead: under the loading
// screen, a slice at a time, so the switch is not followed by one long frame.
#include "engine/core/Scene.h"

namespace content {

// Adds a build step that lists the textures of what will be drawn (renderers'
// materials and UI images on nodes that are active, hidden panels left out)
// and paints the ones never painted yet, about `sliceMs` of painting a step;
// while some are left it adds another step. A scene built at once runs every
// step in one go, as it ran its other steps.
void PaintAheadInSteps(eng::Scene& scene, double sliceMs = 20.0);

}  // namespace content
