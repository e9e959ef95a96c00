#pragma once
// Everything the renderer draws in one frame, gathered by the platform
// backend before it calls GlRenderer::RenderFrame: the running scenes' render
// worlds (their cameras draw in depth order) and the UI as ready-made screen
// draw lists, bottom first. The renderer needs nothing else of the scenes.
#include <vector>

#include "engine/render/UiDrawList.h"

namespace eng {

class RenderWorld;

struct FrameDrawLists {
  std::vector<RenderWorld*> worlds;    // in running order; they outlive the frame's draw
  std::vector<const UiDrawList*> uis;  // drawn in this order over the worlds
};

}  // namespace eng
