#pragma once
// Per-frame counters of the renderer, reset at the start of every frame.
// RenderWorld::stats holds what one scene's cameras drew (no UI);
// GlRenderer::Stats() the whole frame, UI included.
#include <cstdint>

namespace eng {

struct RenderStats {
  int drawCalls = 0;      // GL draw calls (gradient backgrounds and UI count too)
  int uiDrawCalls = 0;    // of which for the UI
  int64_t triangles = 0;  // triangles submitted, instances counted
  int instances = 0;      // world objects drawn (instances, sprites, particles, shadows)
  int cameras = 0;        // cameras that drew
  int worldWidth = 0;     // pixels of the 3D view (below the window's at a render scale under 1); 0: none
  int worldHeight = 0;
  int64_t uiPixels = 0;  // fragments the UI layers cover, summed over layers (overdraw counts)
};

}  // namespace eng
