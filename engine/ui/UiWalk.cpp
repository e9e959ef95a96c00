/*
 * Walks a canvas's node tree to size its rects, emit its graphics and find what a touch lands on.
 * Each walk recurses from the canvas node and stops at a nested node that has an enabled canvas.
 * Drawing and hit testing pass a State by value, so the clip and alpha a node sets reach its
 * subtree but not its siblings. Both read node transforms and rects, so layout has to run first
 * for the current screen size.
 */
#include "engine/ui/UiWalk.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBehaviour.h"

namespace eng::ui_walk {
namespace {

struct State {
  Mat4 visual{1.0f};  // extra drawn transform (pressed buttons)
  bool clip = false;
  Vec2 clipMin{0.0f}, clipMax{0.0f};
  float alpha = 1.0f;
};

// The root is exempt because each walk starts on a canvas node and would otherwise stop at once. A
// nested canvas that is disabled does not stop the walk: its nodes count as part of the outer
// canvas.
bool OwnCanvas(const NodeUi& ui, const Node& n, const Node& root) {
  return &n != &root && ui.canvas && ui.canvas->Enabled();
}

bool InClip(const State& st, Vec2 p) {
  return !st.clip || (p.x >= st.clipMin.x && p.x <= st.clipMax.x && p.y >= st.clipMin.y && p.y <= st.clipMax.y);
}

// Narrows the clip to a masked node's rect as it appears on screen.
void ApplyMask(const NodeUi& ui, const Mat4& toScreen, State& st) {
  if (!ui.mask || !ui.rect) return;
  const UiRect r = ui.rect->LocalRect();
  const Vec2 c[4] = {r.min, {r.Max().x, r.min.y}, r.Max(), {r.min.x, r.Max().y}};
  Vec2 lo(1e30f), hi(-1e30f);
  // The clip is axis-aligned, so a rotated mask clips to the bounding box of its four corners.
  for (auto& p : c) {
    const Vec4 s = toScreen * Vec4(p, 0.0f, 1.0f);
    lo = glm::min(lo, Vec2(s.x, s.y));
    hi = glm::max(hi, Vec2(s.x, s.y));
  }
  if (st.clip) {
    lo = glm::max(lo, st.clipMin);
    hi = glm::min(hi, st.clipMax);
  }
  st.clip = true;
  st.clipMin = lo;
  // Keeps the clip from inverting when masks don't overlap: x 0..100 against 150..200 gives lo 150
  // and hi 100, stored as 150..150, which ClipEmpty reports as empty.
  st.clipMax = glm::max(hi, lo);
}

bool ClipEmpty(const State& st) { return st.clip && (st.clipMax.x <= st.clipMin.x || st.clipMax.y <= st.clipMin.y); }

// Top-down, handing each child the size and pivot its parent's rect gives it
// (the rules of RectTransform::RectSizeOf and PivotOf: the first rect or
// canvas of a node, else what its own parent gives).
void Layout(Node& n, const Node& root, Vec2 parentSize, Vec2 parentPivot) {
  // Unlike Draw and Hit, layout does not skip inactive nodes.
  const NodeUi ui = Summarize(n);
  if (OwnCanvas(ui, n, root)) return;
  if (ui.rect) ui.rect->UpdateLayout(parentSize, parentPivot);
  Vec2 size = parentSize, pivot = parentPivot;
  if (UiBehaviour* sizer = FindUiRole(n, ui_role::kRect | ui_role::kCanvas)) {
    if (sizer->Roles() & ui_role::kRect) {
      size = static_cast<RectTransform*>(sizer)->SizeIn(parentSize);
      pivot = static_cast<RectTransform*>(sizer)->pivot;
    } else {
      size = static_cast<Canvas*>(sizer)->Size();
      pivot = Vec2(0.5f);
    }
  }
  for (size_t i = 0; i < n.ChildCount(); ++i) Layout(*n.Child(i), root, size, pivot);
}

void Draw(Node& n, const Node& root, State st, UiDrawList& out) {
  if (!n.ActiveInHierarchy()) return;
  const NodeUi ui = Summarize(n);
  if (OwnCanvas(ui, n, root)) return;
  // Nested groups multiply: 0.5 inside 0.5 draws at 0.25. Hit never reads alpha, so a faded group
  // can still take touches.
  st.alpha *= std::clamp(ui.groupAlpha, 0.0f, 1.0f);
  if (st.alpha <= 0.0f) return;
  if (ui.button && ui.button->IsActiveAndEnabled() && ui.button->VisualScale() != 1.0f) {
    const Mat4& w = n.LocalToWorld();
    const float s = ui.button->VisualScale();
    // Scales about the button's own origin in world space, so its children shrink with it: with
    // the origin at x 100 and a scale of 0.9, a point at 150 is drawn at 145. The node's transform
    // stays unchanged, and Hit keeps testing the unscaled rect.
    st.visual = st.visual * w * glm::scale(Mat4(1.0f), Vec3(s, s, 1.0f)) * glm::inverse(w);
  }
  const Mat4 toScreen = st.visual * n.LocalToWorld();
  if (ui.graphicCount > 0) {
    UiDrawContext ctx;
    ctx.localToScreen = toScreen;
    ctx.clip = st.clip;
    ctx.clipMin = st.clipMin;
    ctx.clipMax = st.clipMax;
    ctx.alpha = st.alpha;
    for (int i = 0; i < ui.graphicCount; ++i) ui.graphics[i]->Populate(out, ctx);
  }
  // Applied after the node's own graphics, so a mask clips only its descendants; Hit keeps the
  // same order.
  ApplyMask(ui, toScreen, st);
  if (ClipEmpty(st)) return;
  for (size_t i = 0; i < n.ChildCount(); ++i) Draw(*n.Child(i), root, st, out);
}

void Hit(Node& n, const Node& root, State st, Vec2 p, Node*& best) {
  if (!n.ActiveInHierarchy()) return;
  const NodeUi ui = Summarize(n);
  if (OwnCanvas(ui, n, root)) return;
  if (!ui.groupBlocks) return;  // a group that lets touches through does so for its whole subtree
  // Only targets pay for the inverse transform.
  if (ui.target && ui.rect && InClip(st, p)) {
    Vec2 local;
    // A later hit overwrites an earlier one, so the last target in drawing order, the topmost,
    // remains.
    if (ui.rect->ScreenToLocal(p, local) && ui.rect->LocalRect().Contains(local)) best = &n;
  }
  ApplyMask(ui, n.LocalToWorld(), st);
  if (ClipEmpty(st)) return;
  for (size_t i = 0; i < n.ChildCount(); ++i) Hit(*n.Child(i), root, st, p, best);
}

}  // namespace

void LayoutTree(Node& canvasNode) {
  const Node* parent = canvasNode.Parent();
  Layout(canvasNode, canvasNode, parent ? RectTransform::RectSizeOf(*parent) : Vec2(0.0f),
         parent ? RectTransform::PivotOf(*parent) : Vec2(0.5f));
}

void DrawTree(Node& canvasNode, UiDrawList& out) { Draw(canvasNode, canvasNode, State{}, out); }

Component* HitTree(Node& canvasNode, Vec2 p) {
  Node* best = nullptr;
  Hit(canvasNode, canvasNode, State{}, p, best);
  if (!best) return nullptr;
  for (Node* n = best; n; n = n->Parent()) {
    if (Component* h = Summarize(*n).handler) return h;
    // Handlers above the canvas node are not considered here, whereas FindDragHandler climbs to
    // the top of the tree.
    if (n == &canvasNode) break;
  }
  // No handler above: the target itself takes (and so blocks) the touch.
  for (auto& c : best->Components())
    if (auto* u = AsUi(c.get()); u && u->IsActiveAndEnabled()) {
      if ((u->Roles() & ui_role::kGraphic) && static_cast<Graphic*>(u)->raycastTarget) return u;
      if (u->Roles() & ui_role::kArea) return u;
    }
  return nullptr;
}

Component* FindDragHandler(Node& node, const Component* except) {
  for (Node* n = &node; n; n = n->Parent())
    for (auto& c : n->Components()) {
      auto* u = AsUi(c.get());
      // Only the excepted component is passed over; another handler on the same node can still be
      // returned.
      if (!u || !(u->Roles() & ui_role::kHandler) || u == except || !u->IsActiveAndEnabled()) continue;
      if (auto* h = dynamic_cast<PointerHandler*>(u); h && h->WantsDrag()) return u;
    }
  return nullptr;
}

}  // namespace eng::ui_walk
