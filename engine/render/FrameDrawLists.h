#pragma once
// Everything the renderer draws in one frame, gathered by the platform
// backend before it calls GlRenderer::RenderFrame: the running scenes' render
// worlds (their cameras draw in depth order) and the UI as ready-made screen
// draw lists, bottom first. The renderer needs nothing else of the scenes.
#include <vector>

#include "engine/render/UiDrawList.h"

namespace eng {

class Camera;
class RenderWorld;

// A camera with a canvas order and its place among the UI lists.
struct UiCamera {
  Camera* camera = nullptr;
  size_t beforeUi = 0;  // drawn just before uis[beforeUi]; uis.size(): after every list
};

struct FrameDrawLists {
  std::vector<RenderWorld*> worlds;    // in running order; they outlive the frame's draw
  std::vector<const UiDrawList*> uis;  // drawn in this order over the worlds
  // Cameras drawn among the UI lists, in drawing order (beforeUi ascending).
  // The worlds' other cameras draw first, under every list.
  std::vector<UiCamera> uiCameras;
};

}  // namespace eng
