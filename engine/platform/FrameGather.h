#pragma once
// Gathers what the renderer draws this frame from the running scenes: their
// render worlds and each scene's UI built into a screen draw list.
#include <memory>
#include <vector>

#include "engine/render/FrameDrawLists.h"

namespace eng {

class SceneManager;

class FrameGather {
 public:
  // Fills `lists` for a screen of width x height pixels. The UI lists live in
  // this object until the next call.
  const FrameDrawLists& Gather(SceneManager& scenes, int width, int height);

 private:
  FrameDrawLists lists_;
  std::vector<std::unique_ptr<UiDrawList>> uiLists_;  // kept so their storage is reused frame to frame
};

}  // namespace eng
