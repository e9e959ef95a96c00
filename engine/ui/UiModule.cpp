/*
 * Keeps one scene's canvases in stacking order and runs layout, drawing and hit testing over their
 * trees through ui_walk. SortedCanvases gives the order for all of it: drawing walks it forwards
 * and hit testing backwards, so what is drawn last is hit first. Positions must be laid out for
 * the current screen size before they are drawn or tested. Touches of all running scenes pass
 * through the first running module, which alone fills touches_.
 */
#include "engine/ui/UiModule.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Loop.h"
#include "engine/core/Node.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/PointerArea.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiWalk.h"

namespace eng {

UiModule::UiModule(Scene& scene) : scene_(&scene) {}
UiModule::~UiModule() = default;

void UiModule::AddCanvas(Canvas* canvas) {
  for (auto& e : canvases_)
    if (e.canvas == canvas && e.handle.Get() == canvas) return;
  // An entry with this address but an empty handle belongs to a destroyed canvas whose memory was
  // reused, so it goes before the new one is added. A canvas still registered returned above and
  // keeps its order number.
  std::erase_if(canvases_, [&](const CanvasEntry& e) { return e.canvas == canvas || !e.handle; });
  canvases_.push_back({Handle<Component>(canvas), canvas, nextOrder_++});
}

void UiModule::RemoveCanvas(Canvas* canvas) {
  std::erase_if(canvases_, [&](const CanvasEntry& e) { return e.canvas == canvas || !e.handle; });
}

std::vector<Canvas*> UiModule::SortedCanvases() const {
  std::vector<const CanvasEntry*> live;
  // The handle is tested first because the raw pointer dangles once the canvas is destroyed. A
  // canvas whose node now sits in another scene is left out here.
  for (auto& e : canvases_)
    if (e.handle && e.canvas->IsActiveAndEnabled() && e.canvas->node().GetScene() == scene_) live.push_back(&e);
  std::stable_sort(live.begin(), live.end(), [](const CanvasEntry* a, const CanvasEntry* b) {
    if (a->canvas->sortOrder != b->canvas->sortOrder) return a->canvas->sortOrder < b->canvas->sortOrder;
    return a->order < b->order;
  });
  std::vector<Canvas*> out;
  for (auto* e : live) out.push_back(e->canvas);
  return out;
}

void UiModule::Layout(int w, int h) {
  for (Canvas* c : SortedCanvases()) {
    c->ApplyScreen(w, h);
    ui_walk::LayoutTree(c->node());
  }
}

void UiModule::BuildDrawList(UiDrawList& out, int w, int h, CanvasRange range) {
  const auto canvases = SortedCanvases();
  // All canvases in the range are laid out before the first is drawn. The range is half open: with
  // from 0 and below 10, sort order 9 is included and 10 is not.
  for (Canvas* c : canvases)
    if (range.Contains(c->sortOrder)) {
      c->ApplyScreen(w, h);
      ui_walk::LayoutTree(c->node());
    }
  for (Canvas* c : canvases)
    if (range.Contains(c->sortOrder)) ui_walk::DrawTree(c->node(), out);
}

Component* UiModule::HitTest(Vec2 p, int w, int h) const {
  const_cast<UiModule*>(this)->Layout(w, h);
  auto canvases = SortedCanvases();
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it)
    if (Component* hit = ui_walk::HitTree((*it)->node(), p)) return hit;
  return nullptr;
}

// Does no layout itself, so callers lay out every module first, as TopmostAt and Route do.
Component* UiModule::HitTestAll(const std::vector<UiModule*>& modules, Vec2 p, int, int) {
  struct Item {
    Canvas* canvas;
    size_t module;
    size_t index;
  };
  std::vector<Item> all;
  for (size_t m = 0; m < modules.size(); ++m) {
    auto list = modules[m]->SortedCanvases();
    for (size_t i = 0; i < list.size(); ++i) all.push_back({list[i], m, i});
  }
  // Topmost first: higher sort order, then the later scene, then the later canvas.
  std::sort(all.begin(), all.end(), [](const Item& a, const Item& b) {
    // Sort order 5 in module 0 comes before 3 in module 1; at equal orders module 1 comes first.
    if (a.canvas->sortOrder != b.canvas->sortOrder) return a.canvas->sortOrder > b.canvas->sortOrder;
    if (a.module != b.module) return a.module > b.module;
    return a.index > b.index;
  });
  for (auto& item : all)
    if (Component* hit = ui_walk::HitTree(item.canvas->node(), p)) return hit;
  return nullptr;
}

Component* UiModule::TopmostAt(Loop& loop, Vec2 p) {
  const auto modules = RunningModules(loop);
  const int w = loop.screen->width, h = loop.screen->height;
  for (UiModule* m : modules) m->Layout(w, h);
  return HitTestAll(modules, p, w, h);
}

std::vector<UiModule*> UiModule::RunningModules(Loop& loop) {
  std::vector<UiModule*> out;
  loop.scenes->ForEachRunning([&](Scene& s) {
    if (auto* m = s.FindModule<UiModule>()) out.push_back(m);
  });
  return out;
}

bool UiModule::OwnsTouch(int fingerId) const {
  if (!Loop::Running()) return false;
  auto modules = RunningModules(Loop::Current());
  // Only the router's map is filled, so asking any scene's module gives the same answer.
  const UiModule* router = modules.empty() ? this : modules.front();
  return router->touches_.count(fingerId) > 0;
}

void UiModule::Select(Component* element) {
  for (auto& h : selected_)
    if (h.Get() == element) return;
  // Destroyed elements are swept out here and in Unselect, so the list doesn't grow with stale
  // handles.
  std::erase_if(selected_, [](const Handle<Component>& h) { return !h; });
  selected_.push_back(Handle<Component>(element));
}

void UiModule::Unselect(Component* element) {
  std::erase_if(selected_, [&](const Handle<Component>& h) { return !h || h.Get() == element; });
}

void UiModule::LateFrame() {
  if (!Loop::Running()) return;
  Loop& e = Loop::Current();
  auto modules = RunningModules(e);
  // One router per frame, so a touch is offered to every scene's UI in one stacking order.
  if (modules.empty() || modules.front() != this) return;
  Route(e, modules);
}

}  // namespace eng
