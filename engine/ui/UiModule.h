#pragma once
// The UI of one scene: its canvases, touch routing and the draw list.
//
// Touch routing runs in LateFrame (after LateUpdate, before rendering): each
// new touch goes to the topmost element under it (higher canvas sort order
// first, then later siblings before earlier ones) and stays owned by that
// element until it ends. When several running scenes have UI, the first
// running scene's module routes for all of them, so a persistent overlay
// blocks the touches it takes from the scene below.
#include <cstdint>
#include <limits>
#include <map>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/render/UiDrawList.h"

namespace eng {

class Canvas;
class Component;
class RectTransform;
struct Loop;
struct Touch;

// Canvases whose sort order lies in [from, below).
struct CanvasRange {
  int64_t from = std::numeric_limits<int64_t>::min();
  int64_t below = std::numeric_limits<int64_t>::max();
  bool Contains(int order) const { return order >= from && order < below; }
};

class UiModule final : public SceneModule {
 public:
  explicit UiModule(Scene& scene);
  ~UiModule() override;

  // Routes this frame's touches (engine input) to the UI of every running scene.
  void LateFrame() override;
  // Appends this scene's UI, canvases in ascending sort order, as pixel-space
  // triangles (origin bottom left, y up). Called by the renderer once per frame,
  // once for each range of sort orders that a camera drawn among the canvases
  // divides the UI into; only the canvases in `range` are laid out and drawn.
  void BuildDrawList(UiDrawList& out, int screenWidth, int screenHeight, CanvasRange range = {});

  // Topmost pointer target under a screen point (pixels), across this scene's
  // canvases; nullptr when the point hits no UI. Used by routing and tools.
  Component* HitTest(Vec2 screenPoint, int screenWidth, int screenHeight) const;
  // The same across every running scene's UI, in the routing's stacking order:
  // what a new touch at this point would reach.
  static Component* TopmostAt(Loop& loop, Vec2 screenPoint);
  // True when the touch with this finger id is owned by a UI element (game
  // code uses this to ignore touches the UI took).
  bool OwnsTouch(int fingerId) const;

  // --- called by Canvas ---
  void AddCanvas(Canvas* canvas);
  void RemoveCanvas(Canvas* canvas);
  // Canvases that are enabled, in ascending sort order (stable by creation).
  std::vector<Canvas*> SortedCanvases() const;
  Scene& scene() const { return *scene_; }

  // --- called by widgets ---
  // Input fields while editing: told when a press begins anywhere else.
  void Select(Component* element);
  void Unselect(Component* element);

 private:
  struct CanvasEntry {
    Handle<Component> handle;  // the canvas; reads empty once it is destroyed
    Canvas* canvas = nullptr;
    uint64_t order = 0;  // registration order: equal sort orders stack by it
  };
  struct TouchEntry {
    Handle<Component> owner;  // the handler (or the plain graphic that blocked it)
    Vec2 press{0.0f};
    Vec2 last{0.0f};
    bool dragging = false;
  };
  struct Walk;

  static std::vector<UiModule*> RunningModules(Loop& loop);
  static Component* HitTestAll(const std::vector<UiModule*>& modules, Vec2 p, int w, int h);
  void Layout(int w, int h);
  void Route(Loop& loop, const std::vector<UiModule*>& modules);
  void RouteTouch(const Touch& touch, const std::vector<UiModule*>& modules, int w, int h);

  Scene* scene_;
  std::vector<CanvasEntry> canvases_;
  uint64_t nextOrder_ = 1;
  std::map<int, TouchEntry> touches_;  // finger id -> owner; kept by the routing module
  std::vector<Handle<Component>> selected_;
};

}  // namespace eng
