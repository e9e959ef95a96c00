#include "engine/platform/FrameGather.h"

#include <algorithm>

#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderWorld.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiModule.h"

namespace eng {

const FrameDrawLists& FrameGather::Gather(SceneManager& scenes, int width, int height) {
  lists_.worlds.clear();
  lists_.uis.clear();
  scenes.ForEachRunning([&](Scene& s) {
    if (auto* w = s.FindModule<RenderWorld>()) lists_.worlds.push_back(w);
  });
  // Scenes' UIs stack by their lowest canvas sort order, then in running order
  // (the active scene over the persistent one), as touches find them: an
  // overlay kept across loads with a high sort order stays on top.
  struct SceneUi {
    UiModule* module;
    int lowest;
  };
  std::vector<SceneUi> uis;
  scenes.ForEachRunning([&](Scene& s) {
    if (auto* ui = s.FindModule<UiModule>()) {
      const auto canvases = ui->SortedCanvases();
      if (!canvases.empty()) uis.push_back({ui, canvases.front()->sortOrder});
    }
  });
  std::stable_sort(uis.begin(), uis.end(), [](const SceneUi& a, const SceneUi& b) { return a.lowest < b.lowest; });

  // Cameras drawn among the canvases cut the UI into ranges of sort orders:
  // every scene's canvases below the first cut, then that cut's cameras, and
  // so on. Without such a camera this is one list per scene, as ever.
  lists_.uiCameras.clear();
  std::vector<Camera*> among;
  for (RenderWorld* w : lists_.worlds)
    for (Camera* c : w->Cameras())
      if (c->canvasOrder && c->IsActiveAndEnabled()) among.push_back(c);
  std::stable_sort(among.begin(), among.end(), [](const Camera* a, const Camera* b) {
    if (*a->canvasOrder != *b->canvasOrder) return *a->canvasOrder < *b->canvasOrder;
    return a->depth < b->depth;
  });
  size_t used = 0;
  auto addRange = [&](CanvasRange range) {
    for (const SceneUi& ui : uis) {
      if (uiLists_.size() <= used) uiLists_.push_back(std::make_unique<UiDrawList>());
      UiDrawList& list = *uiLists_[used];
      list.Clear();
      ui.module->BuildDrawList(list, width, height, range);
      if (!among.empty() && list.vertices.empty()) continue;  // a range with nothing of this scene in it
      ++used;
      lists_.uis.push_back(&list);
    }
  };
  CanvasRange range;
  for (size_t i = 0; i < among.size();) {
    const int cut = *among[i]->canvasOrder;
    range.below = cut;
    addRange(range);
    for (; i < among.size() && *among[i]->canvasOrder == cut; ++i)
      lists_.uiCameras.push_back({among[i], lists_.uis.size()});
    range.from = cut;
  }
  range.below = CanvasRange{}.below;
  addRange(range);
  return lists_;
}

}  // namespace eng
