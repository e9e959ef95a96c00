#include "engine/ui/UiWalk.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/PointerArea.h"
#include "engine/ui/RectTransform.h"

namespace eng::ui_walk {
namespace {

struct State {
  Mat4 visual{1.0f};  // extra drawn transform (pressed buttons)
  bool clip = false;
  Vec2 clipMin{0.0f}, clipMax{0.0f};
  float alpha = 1.0f;
  bool blocks = true;
};

bool OwnCanvas(const Node& n, const Node& root) {
  if (&n == &root) return false;
  auto* c = n.GetComponent<Canvas>();
  return c && c->Enabled();
}

void ApplyGroups(const Node& n, State& st) {
  for (auto& c : n.Components())
    if (auto* g = dynamic_cast<const CanvasGroup*>(c.get()); g && g->Enabled()) {
      st.alpha *= std::clamp(g->alpha, 0.0f, 1.0f);
      st.blocks = st.blocks && g->blocksRaycasts;
    }
}

// Narrows the clip to a masked node's rect as it appears on screen.
void ApplyMask(const Node& n, const Mat4& toScreen, State& st) {
  auto* m = n.GetComponent<Mask>();
  auto* rt = n.GetComponent<RectTransform>();
  if (!m || !m->Enabled() || !rt) return;
  const UiRect r = rt->LocalRect();
  const Vec2 c[4] = {r.min, {r.Max().x, r.min.y}, r.Max(), {r.min.x, r.Max().y}};
  Vec2 lo(1e30f), hi(-1e30f);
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
  st.clipMax = glm::max(hi, lo);
}

void Layout(Node& n, const Node& root) {
  if (OwnCanvas(n, root)) return;
  if (auto* rt = n.GetComponent<RectTransform>()) rt->UpdateLayout();
  for (size_t i = 0; i < n.ChildCount(); ++i) Layout(*n.Child(i), root);
}

void Draw(Node& n, const Node& root, State st, UiDrawList& out) {
  if (!n.ActiveInHierarchy() || OwnCanvas(n, root)) return;
  ApplyGroups(n, st);
  if (st.alpha <= 0.0f) return;
  if (auto* b = n.GetComponent<Button>(); b && b->IsActiveAndEnabled() && b->VisualScale() != 1.0f) {
    const Mat4& w = n.LocalToWorld();
    const float s = b->VisualScale();
    st.visual = st.visual * w * glm::scale(Mat4(1.0f), Vec3(s, s, 1.0f)) * glm::inverse(w);
  }
  const Mat4 toScreen = st.visual * n.LocalToWorld();
  UiDrawContext ctx;
  ctx.localToScreen = toScreen;
  ctx.clip = st.clip;
  ctx.clipMin = st.clipMin;
  ctx.clipMax = st.clipMax;
  ctx.alpha = st.alpha;
  for (auto& c : n.Components())
    if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->IsActiveAndEnabled()) g->Populate(out, ctx);
  ApplyMask(n, toScreen, st);
  if (st.clip && (st.clipMax.x <= st.clipMin.x || st.clipMax.y <= st.clipMin.y)) return;
  for (size_t i = 0; i < n.ChildCount(); ++i) Draw(*n.Child(i), root, st, out);
}

bool IsTarget(const Component& c) {
  if (!c.IsActiveAndEnabled()) return false;
  if (auto* g = dynamic_cast<const Graphic*>(&c)) return g->raycastTarget;
  return dynamic_cast<const PointerArea*>(&c) != nullptr;
}

void Hit(Node& n, const Node& root, State st, Vec2 p, Node*& best) {
  if (!n.ActiveInHierarchy() || OwnCanvas(n, root)) return;
  ApplyGroups(n, st);
  if (!st.blocks) return;  // a group that lets touches through does so for its whole subtree
  const bool inClip = !st.clip || (p.x >= st.clipMin.x && p.x <= st.clipMax.x && p.y >= st.clipMin.y &&
                                   p.y <= st.clipMax.y);
  if (inClip)
    if (auto* rt = n.GetComponent<RectTransform>()) {
      Vec2 local;
      if (rt->ScreenToLocal(p, local) && rt->LocalRect().Contains(local))
        for (auto& c : n.Components())
          if (IsTarget(*c)) {
            best = &n;
            break;
          }
    }
  ApplyMask(n, n.LocalToWorld(), st);
  for (size_t i = 0; i < n.ChildCount(); ++i) Hit(*n.Child(i), root, st, p, best);
}

}  // namespace

void LayoutTree(Node& canvasNode) { Layout(canvasNode, canvasNode); }

void DrawTree(Node& canvasNode, UiDrawList& out) { Draw(canvasNode, canvasNode, State{}, out); }

Component* HitTree(Node& canvasNode, Vec2 p) {
  Node* best = nullptr;
  Hit(canvasNode, canvasNode, State{}, p, best);
  if (!best) return nullptr;
  for (Node* n = best; n; n = n->Parent()) {
    for (auto& c : n->Components())
      if (dynamic_cast<PointerHandler*>(c.get()) && c->IsActiveAndEnabled()) return c.get();
    if (n == &canvasNode) break;
  }
  for (auto& c : best->Components())
    if (IsTarget(*c)) return c.get();
  return nullptr;
}

Component* FindDragHandler(Node& node, const Component* except) {
  for (Node* n = &node; n; n = n->Parent())
    for (auto& c : n->Components()) {
      auto* h = dynamic_cast<PointerHandler*>(c.get());
      if (h && c.get() != except && c->IsActiveAndEnabled() && h->WantsDrag()) return c.get();
    }
  return nullptr;
}

}  // namespace eng::ui_walk
