#include "engine/platform/FrameGather.h"

#include <algorithm>

#include "engine/core/SceneManager.h"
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
  while (uiLists_.size() < uis.size()) uiLists_.push_back(std::make_unique<UiDrawList>());
  for (size_t i = 0; i < uis.size(); ++i) {
    UiDrawList& list = *uiLists_[i];
    list.Clear();
    uis[i].module->BuildDrawList(list, width, height);
    lists_.uis.push_back(&list);
  }
  return lists_;
}

}  // namespace eng
