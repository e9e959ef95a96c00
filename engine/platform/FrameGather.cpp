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
  // Every scene's canvases stack by sort order, as touches find them, with a
  // tie going to the later running scene (the active one over the persistent
  // one). A scene's draw list covers a run of its canvases with no other
  // scene's canvas between them, so a persistent overlay with a high sort
  // order (the consent dialog) draws over a scene whose canvases sit between
  // the overlay and a low persistent canvas (the banner), and vice versa.
  struct SceneUi {
    UiModule* module;
    std::vector<Canvas*> canvases;
  };
  std::vector<SceneUi> uis;
  scenes.ForEachRunning([&](Scene& s) {
    if (auto* ui = s.FindModule<UiModule>()) {
      auto canvases = ui->SortedCanvases();
      if (!canvases.empty()) uis.push_back({ui, std::move(canvases)});
    }
  });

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
  struct Mark {
    int order;
    size_t scene;
  };
  std::vector<Mark> marks;
  auto addRange = [&](CanvasRange range) {
    marks.clear();
    for (size_t i = 0; i < uis.size(); ++i)
      for (const Canvas* c : uis[i].canvases)
        if (range.Contains(c->sortOrder)) marks.push_back({c->sortOrder, i});
    std::stable_sort(marks.begin(), marks.end(), [](const Mark& a, const Mark& b) {
      return a.order != b.order ? a.order < b.order : a.scene < b.scene;
    });
    for (size_t i = 0; i < marks.size();) {
      size_t last = i;
      while (last + 1 < marks.size() && marks[last + 1].scene == marks[i].scene) ++last;
      CanvasRange run;
      run.from = std::max<int64_t>(range.from, marks[i].order);
      run.below = std::min<int64_t>(range.below, int64_t{marks[last].order} + 1);
      const SceneUi& ui = uis[marks[i].scene];
      i = last + 1;
      if (uiLists_.size() <= used) uiLists_.push_back(std::make_unique<UiDrawList>());
      UiDrawList& list = *uiLists_[used];
      list.Clear();
      ui.module->BuildDrawList(list, width, height, run);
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
