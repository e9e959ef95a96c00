// Touch routing of the UI module: which element owns each touch, press,
// move, release, drag hand-over and cancel.
#include <algorithm>
#include <cmath>

#include "engine/core/Component.h"
#include "engine/core/Loop.h"
#include "engine/core/Node.h"
#include "engine/input/Input.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UiModule.h"
#include "engine/ui/UiWalk.h"

namespace eng {
namespace {

PointerHandler* AsHandler(Component* c) { return c ? dynamic_cast<PointerHandler*>(c) : nullptr; }

// A touch has to travel this far (pixels) before it counts as a drag.
float DragThreshold(int screenWidth) { return std::max(8.0f, 12.0f * static_cast<float>(screenWidth) / 1920.0f); }

}  // namespace

void UiModule::Route(Loop& loop, const std::vector<UiModule*>& modules) {
  const int w = loop.screen->width, h = loop.screen->height;
  for (UiModule* m : modules) m->Layout(w, h);
  // Copy: callbacks must not see (or change) the list being walked.
  const std::vector<Touch> touches = loop.input->Touches();
  for (const Touch& t : touches) RouteTouch(t, modules, w, h);
  // Touches that vanished without an end (input reset) cancel their press.
  for (auto it = touches_.begin(); it != touches_.end();) {
    if (loop.input->FindTouch(it->first)) {
      ++it;
      continue;
    }
    const int finger = it->first;
    Component* owner = it->second.owner.Get();
    it = touches_.erase(it);
    if (auto* hnd = AsHandler(owner); hnd && owner->IsActiveAndEnabled()) hnd->OnPointerCancel(finger);
  }
}

void UiModule::RouteTouch(const Touch& t, const std::vector<UiModule*>& modules, int w, int h) {
  PointerEvent ev;
  ev.fingerId = t.fingerId;
  ev.position = t.position;

  if (t.phase == TouchPhase::Began) {
    Component* target = HitTestAll(modules, t.position, w, h);
    for (UiModule* m : modules) {
      const auto selected = m->selected_;
      for (auto& s : selected)
        if (Component* c = s.Get(); c && c != target)
          if (auto* hnd = AsHandler(c)) hnd->OnPressElsewhere();
    }
    if (!target) {
      touches_.erase(t.fingerId);
      return;
    }
    touches_[t.fingerId] = {Handle<Component>(target), t.position, t.position, false};
    ev.pressPosition = t.position;
    ev.over = true;
    if (auto* hnd = AsHandler(target)) hnd->OnPointerDown(ev);
    return;
  }

  auto it = touches_.find(t.fingerId);
  if (it == touches_.end()) return;  // pressed outside the UI: the game's touch
  TouchEntry& entry = it->second;
  ev.pressPosition = entry.press;
  ev.delta = t.position - entry.last;
  entry.last = t.position;
  Component* owner = entry.owner.Get();
  // An owner that died or was switched off gets nothing more; the touch stays the UI's.
  if (owner && !owner->IsActiveAndEnabled()) owner = nullptr;
  PointerHandler* hnd = AsHandler(owner);

  if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
    const bool dragging = entry.dragging;
    touches_.erase(it);
    if (!hnd) return;
    if (t.phase == TouchPhase::Canceled) {
      hnd->OnPointerCancel(t.fingerId);
    } else if (dragging) {
      hnd->OnEndDrag(ev);
    } else {
      ev.over = HitTestAll(modules, t.position, w, h) == owner;
      hnd->OnPointerUp(ev);
    }
    return;
  }

  if (!owner) return;
  if (!entry.dragging && glm::length(t.position - entry.press) > DragThreshold(w)) {
    Component* dragger = hnd && hnd->WantsDrag() ? owner : ui_walk::FindDragHandler(owner->node(), owner);
    if (dragger) {
      if (dragger != owner && hnd) hnd->OnPointerCancel(t.fingerId);
      entry.owner = Handle<Component>(dragger);
      entry.dragging = true;
      owner = dragger;
      hnd = AsHandler(dragger);
      hnd->OnBeginDrag(ev);
      return;
    }
  }
  if (!hnd) return;
  if (entry.dragging) {
    if (ev.delta != Vec2(0.0f)) hnd->OnDrag(ev);
  } else {
    ev.over = HitTestAll(modules, t.position, w, h) == owner;
    hnd->OnPointerMove(ev);
  }
}

}  // namespace eng
